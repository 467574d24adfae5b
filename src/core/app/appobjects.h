#pragma once

#include <cstdint>
#include <string>

#include "core/app/appfolders.h"
#include "core/app/tnglobal.h"
#include "core/app/tnsetup.h"
#include "core/app/uzivatele.h"
#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "core/contacts/indexykontaktu.h"
#include "core/contacts/indexyskupin.h"
#include "core/contacts/kontakty.h"
#include "core/listview/recordguard.h"
#include "core/listview/searchrequest.h"
#include "core/online/sessionstate.h"

namespace velmora {

// Values that belong to the program as a whole rather than to one object.
struct ProgramValues {
  bool portableMode = false;
  std::string referrerCode;  // up to 14 digits from the installation; empty without one
};

// The objects that live from start-up to shutdown. Members are created in declaration order and
// destroyed in reverse, which is the order the program depends on: the shared helper first, the
// application state last. Windows and workers only borrow them.
struct AppObjects {
  explicit AppObjects(const AppPaths& paths);

  ProgramValues program;
  AppFolders folders;
  TNCommon common;
  TNSetup setup;
  // The local accounts; AppShell signs one in and keeps the users file.
  TNUzivatele users;
  // The address book with its groups; ContactsDocument opens and saves it.
  TNKontakty contacts;
  // The catalogue with its column sets and tab lists, then the lending register.
  TNMediaList catalogue;
  TNMediaPujcky loans;
  // The address book page's group selection and the contacts it lists.
  TNIndexySkupin contactGroupSelection;
  TNIndexyKontaktu contactIndex;
  // Keeps the search worker and the user-interface thread apart on the records; whoever adds,
  // removes or reorders records (or replaces the catalogue) holds its structure lock.
  RecordGuard recordGuard;
  // The search box's request, shared with the search worker.
  SearchRequest search;
  // The online session's flags and the installation identifier, shared with the online thread.
  online::SessionState session;
  TNGlobal global;
};

}  // namespace velmora
