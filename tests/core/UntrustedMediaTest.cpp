// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a document received from someone else: only real media of the document are
// copied beside the page, everything refused is reported, and nothing is overwritten that
// the save does not own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "PersistTestSupport.h"
#include "output/MediaCheck.h"
#include "services/ParameterCheck.h"
#include "services/DocumentFile.h"
#include "persist/PersistTexts.h"
#include "common/MemorySettingsStore.h"
#include "services/TemplateStore.h"

using namespace kestrune;
using namespace kestrune::test;
namespace fs = std::filesystem;

namespace {

bool Contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& message : messages)
        if (message.find(part) != std::string::npos) return true;
    return false;
}

struct StrangerDocument {
    TempDir dir;
    std::string appDir = (dir / "app").string();
    CAppletParameters applet;
    RecordingHost host;
    CVorane* menu = nullptr;

    StrangerDocument() {
        dir.File("app/trelvix.class", "class bytes");
        menu = &AddTopMenu(applet, {"Home", "Secret", "Linked", "Relative", "Sound"});
        applet.m_documentFolder = (dir / "received").string();
        fs::create_directories(dir / "received");
        fs::create_directories(dir / "site");
    }
    CVoraneItem& Item(int i) { return ItemAt(*menu, i); }
};

}  // namespace

TEST(UntrustedMediaTest, OnlyMediaWhoseContentIsTheirKindAreCopiedAndTheRestIsReported) {
    StrangerDocument d;
    const std::string secret = d.dir.File("home/.ssh/id_rsa", "-----BEGIN PRIVATE KEY-----");
    d.Item(0).m_normalImage = d.dir.File("received/logo.gif", GifBytes("logo"));
    d.Item(1).m_normalImage = secret;
    d.Item(1).m_clickAudio = secret;
    d.Item(4).m_overAudio = d.dir.File("received/tick.au", "not a sound at all");
    d.dir.File("received/shot.png", "\x89PNG\r\n\x1A\n png");
    d.dir.File("received/photo.jpg", "\xFF\xD8\xFF\xE0 jpeg");
    d.Item(2).m_overImage = (d.dir / "received/shot.png").string();
    d.Item(3).m_clickImage = (d.dir / "received/photo.jpg").string();

    ASSERT_TRUE(SaveDocument(d.applet, (d.dir / "site/menu.htm").string(), d.appDir, d.host));
    EXPECT_EQ(ReadAll(d.dir / "site/logo.gif"), GifBytes("logo"));
    EXPECT_TRUE(fs::exists(d.dir / "site/shot.png"));
    EXPECT_TRUE(fs::exists(d.dir / "site/photo.jpg"));
    EXPECT_FALSE(fs::exists(d.dir / "site/id_rsa"));
    EXPECT_FALSE(fs::exists(d.dir / "site/tick.au"));
    const std::string expected = "Warning:\t\tItem \"Secret\" normal image file \"" + secret +
                                 "\" is not an image file.\r\n"
                                 "Warning:\t\tItem \"Secret\" mouse click audio file \"" + secret +
                                 "\" is not an audio file.\r\n"
                                 "Warning:\t\tItem \"Sound\" mouse over audio file \"" +
                                 (d.dir / "received/tick.au").string() + "\" is not an audio file.\r\n";
    ASSERT_EQ(d.host.messages.size(), 1u);
    EXPECT_EQ(d.host.messages[0], expected);

    // The check report names the same files the same way.
    const std::string report = CheckParameters(d.applet, false).report;
    EXPECT_NE(report.find(expected), std::string::npos);
}

TEST(UntrustedMediaTest, LinksLeadingOutsideTheirFolderAreNeitherCopiedNorUsed) {
    StrangerDocument d;
    const std::string secret = d.dir.File("home/secret.gif", GifBytes("secret picture"));
    d.dir.File("received/real.gif", GifBytes("real"));
    fs::create_symlink(secret, d.dir / "received/innocent.gif");
    fs::create_symlink("real.gif", d.dir / "received/alias.gif");
    d.Item(0).m_normalImage = (d.dir / "received/innocent.gif").string();
    d.Item(1).m_normalImage = (d.dir / "received/alias.gif").string();
    d.applet.m_appBKImagePath = (d.dir / "received/innocent.gif").string();

    ASSERT_TRUE(SaveDocument(d.applet, (d.dir / "site/menu.htm").string(), d.appDir, d.host));
    EXPECT_FALSE(fs::exists(d.dir / "site/innocent.gif"));
    EXPECT_EQ(ReadAll(d.dir / "site/alias.gif"), GifBytes("real"));  // a link within its folder is fine
    ASSERT_EQ(d.host.messages.size(), 1u);
    EXPECT_EQ(d.host.messages[0],
              "Warning:\t\tApplet background image file \"" + d.applet.m_appBKImagePath +
                  "\" is a link leading outside its folder; it is not used.\r\n"
                  "Warning:\t\tItem \"Home\" normal image file \"" + d.applet.m_appBKImagePath +
                  "\" is a link leading outside its folder; it is not used.\r\n");
}

TEST(UntrustedMediaTest, RelativePathsAreTakenFromTheDocumentsFolderNeverTheCurrentOne) {
    StrangerDocument d;
    d.dir.File("received/art/pic.gif", GifBytes("document's"));
    d.dir.File("cwd/art/pic.gif", GifBytes("current folder's"));
    d.Item(0).m_normalImage = "art/pic.gif";
    const fs::path before = fs::current_path();
    fs::current_path(d.dir / "cwd");
    const bool saved = SaveDocument(d.applet, (d.dir / "site/menu.htm").string(), d.appDir, d.host);
    fs::current_path(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadAll(d.dir / "site/pic.gif"), GifBytes("document's"));

    // A new document has no folder: its relative names find nothing.
    CAppletParameters fresh;
    AddTopMenu(fresh, {"x"}).m_items[0]->m_normalImage = "art/pic.gif";
    fs::current_path(d.dir / "cwd");
    const std::string report = CheckParameters(fresh, false).report;
    fs::current_path(before);
    EXPECT_NE(report.find("\"art/pic.gif\" not exist."), std::string::npos);
}

TEST(UntrustedMediaTest, MediaOfOneNameFromTwoFoldersAreReportedNotOverwritten) {
    StrangerDocument d;
    d.Item(0).m_normalImage = d.dir.File("received/a/logo.gif", GifBytes("first"));
    d.Item(1).m_normalImage = d.dir.File("received/b/logo.gif", GifBytes("second"));
    ASSERT_TRUE(SaveDocument(d.applet, (d.dir / "site/menu.htm").string(), d.appDir, d.host));
    EXPECT_EQ(ReadAll(d.dir / "site/logo.gif"), GifBytes("first"));
    EXPECT_TRUE(Contains(d.host.messages, "Item \"Secret\" normal image file \"" +
                                              (d.dir / "received/b/logo.gif").string() +
                                              "\" has the name of another media file"));
}

TEST(UntrustedMediaTest, ASaveNeverReplacesOneOfTheDocumentsOwnMediaFiles) {
    StrangerDocument d;
    const std::string logo = d.dir.File("site/logo.gif", GifBytes("logo"));
    const std::string menuNamedMedia = d.dir.File("site/logo.kst", "GIF89a not really a menu");
    d.Item(0).m_normalImage = logo;
    EXPECT_FALSE(SaveDocument(d.applet, logo, d.appDir, d.host));
    EXPECT_EQ(ReadAll(logo), GifBytes("logo"));
    EXPECT_TRUE(Contains(d.host.messages, "is one of the document's own media files"));

    // The menu file beside a page may not replace a media file either.
    d.host.messages.clear();
    d.Item(1).m_normalImage = menuNamedMedia;
    EXPECT_FALSE(SaveDocument(d.applet, (d.dir / "site/logo.htm").string(), d.appDir, d.host));
    EXPECT_EQ(ReadAll(menuNamedMedia), "GIF89a not really a menu");
    EXPECT_FALSE(fs::exists(d.dir / "site/logo.htm"));
}

TEST(UntrustedMediaTest, NamesTooLongToCopyAreReportedNotDroppedInSilence) {
    StrangerDocument d;
    // A name the source folder may hold but the page's folder's path cannot take whole.
    const std::string longName(250, 'n');
    d.Item(0).m_normalImage = d.dir.File("received/" + longName + ".gif", GifBytes("x"));
    fs::create_directories(d.dir / "site");
    const std::string deep = (d.dir / "site").string() + "/" + std::string(200, 'd');
    fs::create_directories(deep);
    // The copy's temporary name is longer than a file name may be.
    ASSERT_TRUE(SaveDocument(d.applet, deep + "/menu.htm", d.appDir, d.host));
    EXPECT_TRUE(Contains(d.host.messages, "\" could not be copied."));
}

TEST(UntrustedMediaTest, SignaturesOfEveryMediaKind) {
    EXPECT_TRUE(HasMediaSignature("GIF87a...", MediaKind::Image));
    EXPECT_TRUE(HasMediaSignature("GIF89a", MediaKind::Image));
    EXPECT_TRUE(HasMediaSignature("\xFF\xD8\xFF\xDB", MediaKind::Image));
    EXPECT_TRUE(HasMediaSignature("\x89PNG\r\n\x1A\n", MediaKind::Image));
    EXPECT_TRUE(HasMediaSignature(".snd\x00\x00\x00\x18", MediaKind::Audio));
    EXPECT_FALSE(HasMediaSignature(".snd", MediaKind::Image));
    EXPECT_FALSE(HasMediaSignature("GIF89a", MediaKind::Audio));
    EXPECT_FALSE(HasMediaSignature("GIF8", MediaKind::Image));
    EXPECT_FALSE(HasMediaSignature("", MediaKind::Audio));
    EXPECT_FALSE(HasMediaSignature("\x89PNG\r\n", MediaKind::Image));
}

TEST(UntrustedMediaTest, SaveAsTemplateRefusesAndReportsTheSameFiles) {
    StrangerDocument d;
    const std::string secret = d.dir.File("home/.ssh/id_rsa", "-----BEGIN PRIVATE KEY-----");
    d.Item(0).m_normalImage = secret;
    MemorySettingsStore settings;
    CTemplateStore store(settings, d.appDir);
    std::string error;
    std::string warnings;
    ASSERT_TRUE(store.SaveTemplate(d.applet, "Received", 0, &error, &warnings));
    EXPECT_EQ(warnings, "Warning:\t\tItem \"Home\" normal image file \"" + secret + "\" is not an image file.\r\n");
    EXPECT_FALSE(fs::exists(d.dir / "app/Sample/Image/id_rsa"));
}
