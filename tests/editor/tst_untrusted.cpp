// SPDX-License-Identifier: GPL-3.0-or-later
// Documents, pages, templates and settings from strangers, through the real program:
// nothing leaks, nothing hangs, nothing is lost.
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "app/DialogService.h"
#include "app/KestruneApp.h"
#include "main/EditorShell.h"
#include "main/MainFrame.h"
#include "main/WindowPlacement.h"
#include "model/AppletParameters.h"
#include "model/VoraneItem.h"
#include "services/PreviewWriter.h"
#include "services/DocumentFile.h"
#include "services/DocumentHost.h"
#include "common/MemorySettingsStore.h"
#include "preview/PreviewImageCache.h"
#include "preview/PreviewSoundPlayer.h"
#include "preview/PreviewSource.h"
#include "support/FakeDialogService.h"
#include "support/ProgramRun.h"
#include "support/SilentHost.h"

using namespace kestrune;

namespace {

using Result = ProgramResult;

// A received document in dir/received naming the given item media.
QString ReceivedDocument(const QTemporaryDir& dir, const std::vector<std::string>& images) {
    CAppletParameters applet;
    CVorane* menu = applet.NewTopLevelMenu();
    for (const std::string& image : images) {
        CVoraneItem* item = menu->InsertNewItem();
        item->m_label = "Item";
        item->m_normalImage = image;
    }
    const QString page = dir.filePath(QStringLiteral("received/menu.htm"));
    QDir().mkpath(dir.filePath(QStringLiteral("received")));
    SilentHost host;
    SaveDocument(applet, page.toStdString(), dir.filePath(QStringLiteral("noapp")).toStdString(), host);
    return page;
}

bool MakeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

}  // namespace

class UntrustedTest : public QObject {
    Q_OBJECT

private slots:
    void saveCopiesOnlyRealMediaAndWarnsOnStandardError() {
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("home/.ssh/id_rsa"));
        QVERIFY(WriteBytes(secret, "-----BEGIN OPENSSH PRIVATE KEY-----\n"));
        const QString link = dir.filePath(QStringLiteral("received/logo.gif"));
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("received/real.gif")), "GIF89a real"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("home/.ssh/id_rsa")), link));
        const QString page = ReceivedDocument(
            dir, {secret.toStdString(), link.toStdString(), dir.filePath(QStringLiteral("received/real.gif")).toStdString()});

        const QString dest = dir.filePath(QStringLiteral("site/menu.htm"));
        const Result save = RunProgram({QStringLiteral("--save"), page, dest}, dir.path());
        QVERIFY(save.finished);
        QCOMPARE(save.status, 0);
        QVERIFY2(save.err.contains(QStringLiteral("\" is not an image file.")), qPrintable(save.err));
        QVERIFY2(save.err.contains(QStringLiteral("\" is a link leading outside its folder")), qPrintable(save.err));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("site/id_rsa"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("site/logo.gif"))));
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("site/real.gif"))), QByteArray("GIF89a real"));

        const Result check = RunProgram({QStringLiteral("--check"), page}, dir.path());
        QCOMPARE(check.status, 0);
        QVERIFY(check.out.contains(QStringLiteral("is not an image file")));
    }

    void hugeFilesAndDamagedTemplatesEndWithAMessageNotAnAbort() {
        QTemporaryDir dir;
        const QString page = ReceivedDocument(dir, {});
        const QString menu = dir.filePath(QStringLiteral("received/menu.kst"));
        QVERIFY(::truncate(QFile::encodeName(menu).constData(), off_t{1} << 40) == 0);
        const Result check = RunProgram({QStringLiteral("--check"), page}, dir.path());
        QVERIFY(check.finished);
        QCOMPARE(check.status, 1);
        QVERIFY2(check.err.contains(QStringLiteral("larger than 1 GB")), qPrintable(check.err));

        const QString app = dir.filePath(QStringLiteral("app"));
        QVERIFY(WriteBytes(app + QStringLiteral("/Kestrune.tpl"), "[Vorane2.0]\r\n"));
        QVERIFY(::truncate(QFile::encodeName(app + QStringLiteral("/Kestrune.tpl")).constData(), off_t{1} << 40) == 0);
        const QString dest = dir.filePath(QStringLiteral("new/menu.htm"));
        const Result huge =
            RunProgram({QStringLiteral("--app-dir"), app, QStringLiteral("--new"), QStringLiteral("0"),
                        QStringLiteral("--save"), dest},
                       dir.path());
        QCOMPARE(huge.status, 1);
        QVERIFY2(huge.err.contains(QStringLiteral("larger than 1 GB")), qPrintable(huge.err));
        QVERIFY(!QFile::exists(dest));

        QVERIFY(WriteBytes(app + QStringLiteral("/Kestrune.tpl"), "damaged \x01\x02 bytes"));
        const Result damaged =
            RunProgram({QStringLiteral("--app-dir"), app, QStringLiteral("--new"), QStringLiteral("0"),
                        QStringLiteral("--save"), dest},
                       dir.path());
        QCOMPARE(damaged.status, 1);
        QVERIFY2(damaged.err.contains(QStringLiteral("has no template \"Normal\"")), qPrintable(damaged.err));
        QVERIFY(!QFile::exists(dest));
    }

    void pipesNamedAsFileOrPageDoNotBlock() {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe.htm"));
        QVERIFY(MakeFifo(pipe));
        QVERIFY(MakeFifo(dir.filePath(QStringLiteral("pipe.kst"))));
        for (const QString& option :
             {QStringLiteral("--check"), QStringLiteral("--html"), QStringLiteral("--view"), QStringLiteral("--layout")}) {
            const Result run = RunProgram({option, pipe}, dir.path());
            QVERIFY2(run.finished, qPrintable(option));
            QCOMPARE(run.status, 1);
        }
        const Result menuPipe = RunProgram({QStringLiteral("--params"), dir.filePath(QStringLiteral("pipe.kst"))}, dir.path());
        QVERIFY(menuPipe.finished);
        QCOMPARE(menuPipe.status, 1);
        QVERIFY(menuPipe.err.contains(QStringLiteral("is not a regular file")));
    }

    void savesRefuseLinksLeadingElsewhereAndFailedSavesCopyNothing() {
        QTemporaryDir dir;
        const QString page = ReceivedDocument(dir, {});
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/important.htm"));
        QVERIFY(WriteBytes(elsewhere, "important"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("site"))));
        QVERIFY(QFile::link(elsewhere, dir.filePath(QStringLiteral("site/menu.htm"))));
        const Result linked = RunProgram({QStringLiteral("--save"), page, dir.filePath(QStringLiteral("site/menu.htm"))},
                                         dir.path());
        QCOMPARE(linked.status, 1);
        QVERIFY(linked.err.contains(QStringLiteral("is a link that does not name a regular file in its own folder")));
        QCOMPARE(ReadBytes(elsewhere), QByteArray("important"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("site/trelvix.class"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("site/menu.kst"))));

        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("taken/menu.htm"))));
        const Result folder = RunProgram({QStringLiteral("--save"), page, dir.filePath(QStringLiteral("taken/menu.htm"))},
                                         dir.path());
        QCOMPARE(folder.status, 1);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("taken"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("menu.htm")});
    }

    void aMenuFileWithLoneCrLineEndsReadsLikeTheOriginal() {
        QTemporaryDir dir;
        const QString page = ReceivedDocument(dir, {"a.gif", "b.gif"});
        const Result original = RunProgram({QStringLiteral("--params"), page}, dir.path());
        QCOMPARE(original.status, 0);
        const QString menu = dir.filePath(QStringLiteral("received/menu.kst"));
        QByteArray text = ReadBytes(menu);
        text.replace("\r\n", "\r");
        QVERIFY(WriteBytes(menu, text));
        const Result cr = RunProgram({QStringLiteral("--params"), page}, dir.path());
        QCOMPARE(cr.status, 0);
        QCOMPARE(cr.out, original.out);
    }

    void theViewerReadsMediaOnlyFromThePagesFolderAndNeverWaits() {
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("secret.gif")), "GIF89a secret"));
        QVERIFY(MakeFifo(dir.filePath(QStringLiteral("site/pipe.gif"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("site/zero.au"))));
        const QByteArray page =
            "<applet code=\"x\" width=\"200\" height=\"100\">\n"
            "<param name=\"ApStyle\" value=\"000000,,../secret.gif,0,0,0,zero.au\">\n"
            "<param name=\"MStyle-0\" value=\"000000,01,0,0,0,0,80,20,5,1\">\n"
            "<param name=\"IStyle-0\" value=\"000000,000000,111,0,0,9,0,00,0,0,,,000000,000000,111,0,0,9,0,00,0,0,,,"
            "000000,000000,111,0,0,9,0,00,0,0,,,\">\n"
            "<param name=\"I0-0\" value=\"Home,,pipe.gif,/etc/passwd,,zero.au,,_self,x.htm\">\n"
            "<param name=\"Misc\" value=\"1,1,-0,\">\n</applet>\n";
        const QString pagePath = dir.filePath(QStringLiteral("site/page.htm"));
        QVERIFY(WriteBytes(pagePath, page));
        const AppletReadResult read = ReadPageForPreview(pagePath);
        QVERIFY2(read.Ok(), read.error.c_str());
        QCOMPARE(read.applet->m_appBKImagePath, std::string());  // "../" leads out
        const CVoraneItem& item = *read.applet->m_menus[0]->m_items[0];
        QCOMPARE(item.m_overImage, std::string());               // absolute
        QVERIFY(item.m_normalImage.ends_with("site/pipe.gif"));  // inside, but a pipe
        QVERIFY(item.m_overAudio.empty());                       // a link leading out of the folder

        CPreviewImageCache images;
        QVERIFY(images.Image(item.m_normalImage).isNull());
        CPreviewSoundPlayer sounds;
        QVERIFY(!sounds.Decoded(QStringLiteral("/dev/zero")));
        QVERIFY(!sounds.Decoded(dir.filePath(QStringLiteral("site/pipe.gif"))));
    }

    void aHugeStoredWindowIsFittedToTheScreen() {
        QTemporaryDir folder;
        QFile::copy(QStringLiteral(KESTRUNE_BIN_DIR "/Kestrune.tpl"), folder.filePath(QStringLiteral("Kestrune.tpl")));
        FakeDialogService dialogs;
        MemorySettingsStore settings;
        settings.SetString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,-5000,-5000,30000,30000");
        CEditorShell shell(folder.path(), dialogs, settings);
        QVERIFY(shell.Start());
        shell.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.Frame()));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(shell.Frame().geometry().width() <= available.width());
        QVERIFY(shell.Frame().geometry().height() <= available.height());
        QVERIFY(available.intersects(shell.Frame().geometry()));

        QCOMPARE(ClampToArea(QRect(-100, 50, 500, 400), QRect(0, 0, 1000, 800)), QRect(0, 50, 500, 400));
        QCOMPARE(ClampToArea(QRect(900, 700, 500, 400), QRect(0, 0, 1000, 800)), QRect(500, 400, 500, 400));
        QCOMPARE(ClampToArea(QRect(0, 0, 30000, 30000), QRect(10, 20, 1000, 800)), QRect(10, 20, 1000, 800));
    }

    // A report of a file's media names long lines by the dozen.
    void aReportTallerThanTheScreenKeepsItsBoxOnItAndTheWholeTextAtHand() {
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("Warning: item \"Item %1\" mouse click audio file \"/a/long/folder/name/that/wraps/"
                                    "in/the/box/missing%1.au\" does not exist.").arg(i);
        const QString report = lines.join(QLatin1Char('\n'));
        QtDialogService dialogs;
        std::optional<QRect> shown;
        QString detail;
        QString head;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->frameGeometry();
                detail = box->detailedText();
                head = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        dialogs.ShowMessage(nullptr, report, IDialogService::Buttons::Ok, IDialogService::Icon::Warning);
        QVERIFY(shown);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(shown->height() <= available.height(), qPrintable(QString::number(shown->height())));
        // Shrunk after it showed, it is centred again.
        const QPoint offCentre = shown->center() - available.center();
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
                 qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QCOMPARE(detail, report);
        QVERIFY(head.startsWith(lines.first()) && head.size() < report.size());

        // A short message stays as it is.
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                detail = box->detailedText();
                head = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        dialogs.ShowMessage(nullptr, lines.first(), IDialogService::Buttons::Ok, IDialogService::Icon::Warning);
        QCOMPARE(head, lines.first());
        QVERIFY(detail.isEmpty());
    }

    void previewCleanUpDeletesOnlyWhatThisRunWrote() {
        QTemporaryDir dir;
        // A program folder that is a link: its preview folder holds someone else's files.
        const QString real = dir.filePath(QStringLiteral("real"));
        QVERIFY(WriteBytes(real + QStringLiteral("/tmp/someone-elses.txt"), "keep me"));
        QVERIFY(QFile::copy(QStringLiteral(KESTRUNE_BIN_DIR "/Kestrune.tpl"), real + QStringLiteral("/Kestrune.tpl")));
        const QString linked = dir.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(real, linked));
        FakeDialogService dialogs;
        MemorySettingsStore settings;
        {
            CEditorShell shell(linked, dialogs, settings);
            QVERIFY(shell.Start());
            std::string error;
            QVERIFY(WritePreviewFiles(shell.App().m_applet, linked.toStdString(), &error, &shell.App().m_previewWrites));
            QVERIFY(QFile::exists(real + QStringLiteral("/tmp/~Kestrune.htm")));
            shell.CleanUp();
        }
        QVERIFY(!QFile::exists(real + QStringLiteral("/tmp/~Kestrune.htm")));
        QVERIFY(!QFile::exists(real + QStringLiteral("/tmp/~Kestrune.kst")));
        QCOMPARE(ReadBytes(real + QStringLiteral("/tmp/someone-elses.txt")), QByteArray("keep me"));
    }
};

QTEST_MAIN(UntrustedTest)
#include "tst_untrusted.moc"
