#include "ui/mainwindow/cataloguesearch.h"

#include "core/app/appobjects.h"
#include "core/listview/hledani.h"

namespace velmora::ui {

CatalogueSearch::CatalogueSearch(AppObjects& objects, QObject* parent) : QObject(parent) {
  // Called on the worker thread: they only post. A queued call to this object is dropped by Qt
  // if the object is gone, and the destructor joins the worker before that anyway.
  THledani::Callbacks callbacks;
  callbacks.started = [this](std::int32_t count) {
    QMetaObject::invokeMethod(
        this, [this, count] { emit started(count); }, Qt::QueuedConnection);
  };
  callbacks.progress = [this](std::int32_t position) {
    QMetaObject::invokeMethod(
        this, [this, position] { emit progressed(position); }, Qt::QueuedConnection);
  };
  callbacks.completed = [this] {
    QMetaObject::invokeMethod(
        this, [this] { emit completed(); }, Qt::QueuedConnection);
  };
  callbacks.failed = [this] {
    QMetaObject::invokeMethod(
        this, [this] { emit failed(); }, Qt::QueuedConnection);
  };
  const TNMediaList& catalogue = objects.catalogue;
  worker_ = std::make_unique<THledani>(
      objects.search, objects.recordGuard, [&catalogue] { return catalogue.records(); },
      std::move(callbacks));
}

CatalogueSearch::~CatalogueSearch() {
  close();
}

bool CatalogueSearch::start() {
  return worker_->start();
}

bool CatalogueSearch::restartIfNeeded() {
  return worker_->restartIfNeeded();
}

void CatalogueSearch::close() {
  worker_->close();
}

bool CatalogueSearch::running() const {
  return worker_->running();
}

}  // namespace velmora::ui
