// main() of every test program: a Qt application on the offscreen platform and, for database tests,
// a database of the program's own cloned from the suite template, dropped again at the end.
#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const QString db = korva::test::dbName();
  if (!db.isEmpty() && !korva::test::pgScript({"clone", db})) {
    std::fprintf(stderr, "could not create the test database %s\n", qPrintable(db));
    return 1;
  }
  const int rc = RUN_ALL_TESTS();
  if (!db.isEmpty() && qEnvironmentVariableIsEmpty("KORVA_KEEP_TEST_DB")) korva::test::pgScript({"drop", db});
  return rc;
}
