/*
 * Checks where the program keeps its data: the folder ends in the product folder name, and both
 * QStandardPaths test mode and an override redirect it. Creating the folder makes missing parents,
 * succeeds again on an existing folder and fails with a message when a file holds the path, and
 * data file names are joined only when they stay inside the folder.
 */
#include "support/QStringPrinter.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DataFolder, EndsInTheProductFolderAndIsRedirectedInTests)
{
    // Test mode is switched on for one call only, so the call after it sees the normal location.
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = OrvoDataFolder();
    QStandardPaths::setTestModeEnabled(false);
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Dirazovi Orvo")));
    EXPECT_NE(folder, OrvoDataFolder());

    QTemporaryDir dir;
    SetDataFolderOverride(dir.filePath(QStringLiteral("data")));
    EXPECT_EQ(OrvoDataFolder(), dir.filePath(QStringLiteral("data")));
    // An empty override restores the normal location for the tests that follow.
    SetDataFolderOverride({});
}

TEST(DataFolder, IsCreatedWhenMissingAndRefusedWhenAFileIsInTheWay)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/Dirazovi Orvo"));
    EXPECT_TRUE(CreateOrvoDataFolder(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Creating a folder that already exists still succeeds.
    EXPECT_TRUE(CreateOrvoDataFolder(folder));

    const QString blocked = dir.filePath(QStringLiteral("file"));
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString error;
    // When a file already holds the path, creation fails and the error text is filled in.
    EXPECT_FALSE(CreateOrvoDataFolder(blocked, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(DataFolder, FilesStayInsideTheFolder)
{
    EXPECT_EQ(OrvoDataFile(QStringLiteral("/data"), QStringLiteral("install.ini")),
        QStringLiteral("/data/install.ini"));
    // Empty names, "." and "..", and any name with either path separator give empty text, so a
    // data file never resolves outside the folder.
    for (const char* bad : { "", ".", "..", "../install.ini", "a/b.ini", "a\\\\b.ini" })
        EXPECT_TRUE(OrvoDataFile(QStringLiteral("/data"), QString::fromLatin1(bad)).isEmpty())
            << bad;
}

} // namespace
