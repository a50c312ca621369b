// Test main: every test runs inside one QApplication on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no application.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // A blinking text cursor repaints its widget and the parent beneath it
    // at its own pace, which no paint count or pixel check should see.
    QApplication::setCursorFlashTime(0);
    return RUN_ALL_TESTS();
}
