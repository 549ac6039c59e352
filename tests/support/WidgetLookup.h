#pragma once

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelk::test {

// The child of parent with this objectName and type; fails the test with the
// name when there is none.
template <typename T>
T* Child(QObject* parent, const char* name) {
  T* found = parent->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) {
    ADD_FAILURE() << "no widget named " << name;
    throw std::runtime_error(std::string("no widget named ") + name);
  }
  return found;
}

// The visible top-level window with this objectName, or nullptr.
inline QWidget* VisibleWindow(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace pelk::test
