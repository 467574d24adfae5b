#pragma once

#include "support/testprogram.h"
#include "ui/common/services.h"

namespace velmora::test {

// The services a window or page gets in a test.
inline ui::Services servicesOf(TestSeams& seams, TestProgramObjects& program) {
  return ui::Services{program.objects,   program.shell,    seams.messages,
                      seams.clock,       seams.desktop,    seams.soundPlayer,
                      seams.fileDialogs, program.document, program.contactsDocument};
}

}  // namespace velmora::test
