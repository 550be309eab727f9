// The main of a window test program: the application object with the title
// the program gives it, then the tests of `TestClass`.
#pragma once

#include <QApplication>
#include <QTest>

#include "app/application.h"

#define CRYSTAL_WINDOW_TEST_MAIN(TestClass) \
  int main(int argc, char* argv[]) {        \
    QApplication application(argc, argv);   \
    crystal::InitializeApplicationTitle();  \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
