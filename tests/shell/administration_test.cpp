/*
 * Drives the administration entry point, the password and administration dialogs, and the
 * catalogue password question the way a user would, then checks the settings object and the bytes
 * it writes to a temporary install.ini. ModalScript polls for the active modal dialog and hands
 * each new one to the next scripted step, so a test can call the blocking entry points
 * (ActivityLightMouseUp, RunAdministration, AskCataloguePassword) directly. The fixture gives each
 * test its own settings file with defaults flushed, and contents() reads it back so file-level
 * effects such as removed keys, CRLF endings and the absent password can be asserted.
 */
#include "config/OrvoPOrvoIniFile_v2.h"
#include "config/PasswordHash.h"
#include "config/UserModeText.h"
#include "devices/catalogue/OrvoCataloguePassword.h"
#include "shell/AdministrationAccess.h"
#include "shell/CataloguePasswordDialog.h"
#include "shell/frm_administration.h"
#include "shell/frm_password.h"
#include "support/QStringPrinter.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

// Plays a script against the modal dialogs as they open, one step per dialog, the way a user
// would. Whatever is left open after the time limit is closed, so no test can hang.
class ModalScript
{
public:
    using Step = std::function<void(QDialog*)>;

    // Steps run in deque order, one per distinct dialog; the 20 ms timer starts immediately, so
    // the script must be built before the blocking call that opens the first dialog.
    explicit ModalScript(std::deque<Step> steps, int limitMs = 15000)
        : fSteps(std::move(steps))
    {
        fTimer.setInterval(20);
        // With a 15000 ms limit and a 20 ms interval this is about 750 polls; the lambda captures
        // this, so the script must stay alive while any dialog it drives is open.
        QObject::connect(&fTimer, &QTimer::timeout, [this, limitMs] { Tick(limitMs); });
        fTimer.start();
        fClock.start();
    }
    QStringList Seen() const { return fSeen; }
    bool Finished() const { return fSteps.empty(); }

private:
    // Only newly seen dialogs are recorded in fSeen; once the limit has passed or the steps are
    // used up, a new dialog is rejected without being recorded, so Seen() lists only dialogs a
    // step handled.
    void Tick(int limitMs)
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Returning on the same dialog keeps a step from running twice on one dialog across
        // several ticks.
        if (!dialog || dialog == fLast)
            return;
        if (fClock.elapsed() > limitMs || fSteps.empty()) {
            dialog->reject();
            return;
        }
        fLast = dialog;
        fSeen << dialog->objectName();
        Step step = fSteps.front();
        fSteps.pop_front();
        step(dialog);
    }

    std::deque<Step> fSteps;
    QStringList fSeen;
    // QPointer turns null when the dialog is deleted, so a later dialog is not mistaken for the
    // one already handled.
    QPointer<QDialog> fLast;
    QTimer fTimer;
    QElapsedTimer fClock;
};

// A check box reacts only to clicks on its box or its text, not on the rest of its width.
void ClickBox(QCheckBox* box)
{
    ASSERT_NE(box, nullptr);
    // The x of 8 pixels lands on the indicator at the left; the y is the vertical centre, whatever
    // height the layout gives the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Return submits the typed text, which is how the password dialog is closed in these tests.
ModalScript::Step TypePassword(const QString& text)
{
    return [text](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

class Administration : public ::testing::Test
{
protected:
    // Declared before settings so the directory exists when settings is built, since members are
    // initialised in declaration order.
    QTemporaryDir dir;
    TOrvoPOrvoIniFile_v2 settings { dir.filePath(QStringLiteral("install.ini")) };

    void SetUp() override
    {
        // Reading then flushing leaves a file holding the defaults, which later tests compare
        // against byte for byte.
        settings.ReadFromFile();
        settings.Flush();
    }
    QByteArray contents() const
    {
        QFile f(settings.FileName());
        // An unreadable file yields an empty array rather than an error, so a missing file shows
        // up as a failed content check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Administration, RightPasswordOpensTheDialogAndAcceptWritesTheSettings)
{
    // Ctrl+Shift on the activity light opens the password dialog first, then the administration
    // dialog on success.
    ModalScript script({
        TypePassword(QStringLiteral("kol3em5")),
        [](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral(" PORVO Administration "));
            // Filled from the settings.
            EXPECT_FALSE(d->findChild<QCheckBox*>("cbxLogenabled")->isChecked());
            EXPECT_TRUE(d->findChild<QCheckBox*>("cbxSearchForUpdates")->isChecked());
            EXPECT_FALSE(d->findChild<QCheckBox*>("cbxChangeModel")->isChecked());
            ClickBox(d->findChild<QCheckBox*>("cbxLogenabled"));
            ClickBox(d->findChild<QCheckBox*>("cbxSearchForUpdates"));
            ClickBox(d->findChild<QCheckBox*>("cbxChangeModel"));
            auto* userType = d->findChild<QComboBox*>("cbxUserType");
            userType->setFocus();
            // Two Down presses from index 0 (Default) move to index 2, which is Engineer in the
            // combo's item order.
            QTest::keyClick(userType, Qt::Key_Down);
            QTest::keyClick(userType, Qt::Key_Down);
            QTest::mouseClick(d->findChild<QPushButton*>("btnAccept"), Qt::LeftButton);
        },
    });
    EXPECT_TRUE(ActivityLightMouseUp(nullptr, Qt::ControlModifier | Qt::ShiftModifier, &settings));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Seen(), QStringList({ "frmPassword", "frmAdministration" }));
    EXPECT_TRUE(settings.LogEnabled());
    EXPECT_FALSE(settings.SearchForUpdates());
    EXPECT_TRUE(settings.ChangeModelEnabled());
    EXPECT_EQ(settings.UserType(), TUserType::Engineer);
    EXPECT_EQ(UserModeText(settings.UserType()), QStringLiteral(" Engineer Mode"));
    // Booleans are written as 1 or 0 with CRLF line ends, and the typed password must never reach
    // the file.
    EXPECT_TRUE(contents().contains("LogEnabled=1\r\nSearchForUpdates=0\r\n"));
    EXPECT_TRUE(contents().endsWith("[Configuration]\r\nChangeModel=1\r\nUserType=Engineer\r\n"));
    EXPECT_FALSE(contents().contains("kol3em5"));
}

TEST_F(Administration, TheCatalogueSwitchGoesToTheSettings)
{
    // The fixture's settings persist across iterations: the first pass turns the catalogue on from
    // its unchecked default, the second finds it checked and turns it off.
    for (const bool on : { true, false }) {
        ModalScript script({
            TypePassword(QStringLiteral("kol3em5")),
            [on](QDialog* d) {
                auto* box = d->findChild<QCheckBox*>("cbxCatalogue");
                EXPECT_EQ(box->isChecked(), !on) << "filled from the settings";
                ClickBox(box);
                QTest::mouseClick(d->findChild<QPushButton*>("btnAccept"), Qt::LeftButton);
            },
        });
        EXPECT_TRUE(RunAdministration(nullptr, settings));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(settings.CatalogueEnabled(), on);
        EXPECT_EQ(contents().contains("[Catalogue]\r\nEnabled=1\r\n"), on);
    }
}

// Starts from a file holding ChangeModel and a non-default user type, to show that clearing them
// removes their keys instead of writing defaults.
TEST_F(Administration, DefaultAndClearedChangeModelRemoveTheirKeys)
{
    settings.SetChangeModelEnabled(true);
    settings.SetUserType(TUserType::Technical);
    settings.Flush();
    ModalScript script({
        TypePassword(QStringLiteral("kol3em5")),
        [](QDialog* d) {
            EXPECT_TRUE(d->findChild<QCheckBox*>("cbxChangeModel")->isChecked());
            EXPECT_EQ(d->findChild<QComboBox*>("cbxUserType")->currentText(),
                QStringLiteral("Technical"));
            ClickBox(d->findChild<QCheckBox*>("cbxChangeModel"));
            auto* userType = d->findChild<QComboBox*>("cbxUserType");
            userType->setFocus();
            // Up from Technical (index 1) reaches index 0, Default; Space on the focused-less
            // Accept button still activates it.
            QTest::keyClick(userType, Qt::Key_Up);
            QTest::keyClick(d->findChild<QPushButton*>("btnAccept"), Qt::Key_Space);
        },
    });
    EXPECT_TRUE(RunAdministration(nullptr, settings));
    EXPECT_EQ(settings.UserType(), TUserType::Default);
    EXPECT_EQ(UserModeText(settings.UserType()), QString());
    EXPECT_FALSE(contents().contains("ChangeModel"));
    EXPECT_FALSE(contents().contains("UserType"));
}

TEST_F(Administration, WrongPasswordDoesNothing)
{
    const QByteArray before = contents();
    // Wrong entries cover a case change, a missing last character, a trailing space and an empty
    // entry; each must close without opening administration.
    for (const char* wrong : { "KOL3EM5", "kol3em", "kol3em5 ", "" }) {
        ModalScript script({ TypePassword(QString::fromLatin1(wrong)) });
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(
            ActivityLightMouseUp(nullptr, Qt::ControlModifier | Qt::ShiftModifier, &settings))
            << wrong;
        EXPECT_EQ(script.Seen(), QStringList { "frmPassword" }) << wrong;
        // Staying well under the script's 15 s limit shows the call returned on its own rather
        // than being rescued by the script rejecting a dialog.
        EXPECT_LT(t.elapsed(), 10000);
    }
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(settings.UserType(), TUserType::Default);
}

TEST_F(Administration, ClosingTheAdministrationChangesNothing)
{
    const QByteArray before = contents();
    // The change is made before closing so that an unchanged file proves the change was discarded,
    // not merely never made.
    const ModalScript::Step changeThen
        = [](QDialog* d) { ClickBox(d->findChild<QCheckBox*>("cbxLogenabled")); };
    // By Escape (the window's close button ends the same way), and by Cancel.
    for (const ModalScript::Step& close : {
             // These lambdas capture changeThen by reference; it outlives the loop, so the copies
             // held by each script stay valid.
             ModalScript::Step([&](QDialog* d) {
                 changeThen(d);
                 QTest::keyClick(d, Qt::Key_Escape);
             }),
             ModalScript::Step([&](QDialog* d) {
                 changeThen(d);
                 QTest::mouseClick(d->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
             }),
         }) {
        ModalScript script({ TypePassword(QStringLiteral("kol3em5")), close });
        EXPECT_FALSE(RunAdministration(nullptr, settings));
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_FALSE(settings.LogEnabled());
    EXPECT_EQ(contents(), before);
}

// KeypadModifier is ignored, while any extra Alt or Meta, or a missing Ctrl or Shift, refuses the
// click.
TEST_F(Administration, OnlyExactlyCtrlAndShiftOpensIt)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Case cases[] = {
        { Qt::ControlModifier | Qt::ShiftModifier, true },
        { Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, true },
        { Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, false },
        { Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier, false },
        { Qt::NoModifier, false },
        { Qt::ControlModifier, false },
        { Qt::ShiftModifier, false },
        { Qt::ControlModifier | Qt::AltModifier, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAdministrationClick(c.modifiers), c.opens) << int(c.modifiers);

    // No dialog appears for the others: the call returns at once.
    ModalScript script({});
    for (const Case& c : cases) {
        if (!c.opens)
            EXPECT_FALSE(ActivityLightMouseUp(nullptr, c.modifiers, &settings));
    }
    EXPECT_TRUE(script.Seen().isEmpty());
    // Without a settings object the call refuses at once, even with the right modifiers.
    EXPECT_FALSE(ActivityLightMouseUp(nullptr, Qt::ControlModifier | Qt::ShiftModifier, nullptr));
    EXPECT_TRUE(script.Seen().isEmpty());
}

TEST_F(Administration, ThePasswordCanBeReplacedInTheSettings)
{
    QFile f(settings.FileName());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // A stored hash in the Configuration section replaces the built-in password; the second
    // argument to Make is passed as given.
    f.write("[Configuration]\r\nAdministrationPassword="
        + PasswordHash::Make(QStringLiteral("n3w-Pass"), 2000).toLatin1() + "\r\n");
    f.close();
    settings.ReadFromFile();
    {
        ModalScript script({ TypePassword(QStringLiteral("kol3em5")) });
        EXPECT_FALSE(RunAdministration(nullptr, settings));
        EXPECT_EQ(script.Seen(), QStringList { "frmPassword" });
    }
    ModalScript script({ TypePassword(QStringLiteral("n3w-Pass")),
        [](QDialog* d) { d->findChild<QPushButton*>("btnAccept")->click(); } });
    EXPECT_TRUE(RunAdministration(nullptr, settings));
    EXPECT_EQ(script.Seen(), QStringList({ "frmPassword", "frmAdministration" }));
}

TEST(PasswordDialog, IsSmallMaskedAndHasNoCloseBox)
{
    // The dialog checks against the built-in hash, so a wrong entry such as "abc" ends it with
    // ResultAbort and empties the field.
    TfrmPassword dialog(BuiltInAdministrationPasswordHash());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Type Password"));
    EXPECT_EQ(dialog.size(), QSize(161, 49));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("***"));
    EXPECT_TRUE(dialog.isVisible()) << "only Enter closes it";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), TfrmPassword::ResultAbort);
    EXPECT_TRUE(edit->text().isEmpty());
}

// Captions keep their leading spaces exactly; the combo's item order is what the keyboard steps in
// the earlier tests rely on.
TEST(AdministrationDialog, ControlsAndProperties)
{
    TfrmAdministration dialog;
    EXPECT_EQ(dialog.size(), QSize(295, 246));
    const std::pair<const char*, const char*> captions[] = {
        { "cbxLogenabled", " Log Enabled" },
        { "cbxSearchForUpdates", " Search for Updates" },
        { "cbxChangeModel", " Can Change Model" },
        { "cbxCatalogue", " Device Model Catalogue" },
        { "btnAccept", "&Accept" },
        { "btnCancel", "&Cancel" },
    };
    for (const auto& [name, text] : captions)
        EXPECT_EQ(dialog.findChild<QAbstractButton*>(name)->text(), QString::fromLatin1(text))
            << name;
    auto* label = dialog.findChild<QLabel*>("Label1");
    EXPECT_EQ(label->text(), QStringLiteral("User Type:"));
    EXPECT_TRUE(label->font().bold());
    auto* userType = dialog.findChild<QComboBox*>("cbxUserType");
    ASSERT_EQ(userType->count(), 3);
    EXPECT_EQ(userType->itemText(0), QStringLiteral("Default"));
    EXPECT_EQ(userType->itemText(1), QStringLiteral("Technical"));
    EXPECT_EQ(userType->itemText(2), QStringLiteral("Engineer"));
    EXPECT_EQ(userType->currentIndex(), 0);

    // Writing a property sets its control.
    dialog.SetLogEnabled(true);
    dialog.SetChangeModel(true);
    dialog.SetUserType(TUserType::Technical);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("cbxLogenabled")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("cbxChangeModel")->isChecked());
    EXPECT_EQ(userType->currentText(), QStringLiteral("Technical"));
}

// The catalogue server's password is typed masked, and a cancel gives none.
TEST(CataloguePasswordDialog, MaskedAndCancellable)
{
    // Runs once accepting with Return and once rejecting, each with its own script.
    for (const bool accept : { true, false }) {
        ModalScript script({
            [accept](QDialog* d) {
                EXPECT_EQ(d->objectName(), QStringLiteral("dlgCataloguePassword"));
                auto* label = d->findChild<QLabel*>();
                ASSERT_NE(label, nullptr);
                EXPECT_TRUE(label->text().contains(QStringLiteral("ENGINEER")));
                EXPECT_TRUE(label->text().contains(QStringLiteral("fb.example.com")));
                auto* edit = d->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
                QTest::keyClicks(edit, QStringLiteral("s3cret"));
                EXPECT_FALSE(edit->displayText().contains(QStringLiteral("s3cret")));
                if (accept)
                    QTest::keyClick(edit, Qt::Key_Return);
                else
                    d->reject();
            },
        });
        // Asked without waiting: the answer comes once the user has given it.
        std::optional<std::optional<QString>> given;
        AskCataloguePassword(nullptr, QStringLiteral("fb.example.com"), QStringLiteral("ENGINEER"),
            [&given](const std::optional<QString>& a) { given = a; });
        // WaitFor keeps the event loop running, which the script's timer and the non-blocking
        // dialog both need.
        ASSERT_TRUE(WaitFor([&given] { return given.has_value(); }, 30000));
        const std::optional<QString> answer = *given;
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(answer, accept ? std::optional<QString>(QStringLiteral("s3cret")) : std::nullopt);
    }
}

// The console's password keeper lives for the whole run; the window that puts its question does
// not. Once that window is gone, a listing gets its password at once instead of from a dialog
// nobody will ever answer.
TEST(CataloguePasswordQuestion, EndsWithItsWindow)
{
    // The keeper is shared by the whole run, so the secret store is turned off here and the ask
    // hook is reset at the end for later tests.
    TOrvoCataloguePassword& passwords = OrvoCataloguePassword();
    passwords.SetUseSecretStore(false);
    passwords.SetAsk([](const QString&, const QString&) { return QStringLiteral("from-ask"); });
    auto* owner = new QWidget;
    InstallCataloguePasswordQuestion(owner);
    // Deleting the owner right after installing the question is the case under test: the request
    // must fall back to the ask hook.
    delete owner;
    QObject context;
    std::optional<std::optional<QString>> given;
    passwords.Request(QStringLiteral("fb.example.com"), QStringLiteral("OWNERGONE"), &context,
        [&given](const std::optional<QString>& a) { given = a; });
    // The answer must arrive before Request returns, with no event loop turn in between.
    ASSERT_TRUE(given.has_value()) << "asked later, through a dialog of nobody's";
    EXPECT_EQ(*given, std::optional<QString>(QStringLiteral("from-ask")));
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](const QWidget* w) {
        return w->objectName() == QStringLiteral("dlgCataloguePassword") && w->isVisible();
    }));
    // Without clearing the hook, later tests using the shared keeper would get this fixed answer.
    passwords.SetAsk({});
}

TEST(UserModeText, NamesTheModeForTheStatusBar)
{
    // The default mode has no text; the others start with a space for the status bar.
    EXPECT_EQ(UserModeText(TUserType::Default), QString());
    EXPECT_EQ(UserModeText(TUserType::Technical), QStringLiteral(" Technical Mode"));
    EXPECT_EQ(UserModeText(TUserType::Engineer), QStringLiteral(" Engineer Mode"));
}

} // namespace
