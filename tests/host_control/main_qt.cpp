/*
 * Runs the tests under one QApplication, with French as the default locale.
 */
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
