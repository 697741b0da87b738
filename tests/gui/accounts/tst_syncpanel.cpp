// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ServerFixture.h"

#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "core/sync/SyncLibrary.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/accounts/SyncPasswordPrompt.h"
#include "gui/shell/AppRoot.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

const QString ada = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");

void addRun(qint64 startedAt)
{
    ExamHistory record;
    record.exam_uniquecode = QStringLiteral("SYNC-GUI");
    record.exam_test_datetime = startedAt;
    record.exam_test_uniquecode = InitExam::testUniqueCode(record.exam_uniquecode, startedAt);
    record.not_finish = 0;
    DbHelper::instance().insertExamHistory(record);
}

} // namespace

// The member centre's sync state and "Sync now", against the bundled server in-process.
class TestSyncPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void syncNowShowsTheState_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("accessible press") << false;
        QTest::newRow("keyboard") << true;
    }

    void syncNowShowsTheState()
    {
        QFETCH(bool, byKeyboard);
        TestEnvironment env;
        ServerFixture server;
        env.setVariable("QUIZMERE_ACCOUNT_URL", server.baseUrl() + QLatin1Char('/'));
        const QByteArray cookie = server.registerAccount(ada, password);
        Global::init();
        Global::user.login = ada;
        Global::user.email = ada;
        Global::user.lastLogin = Timestamp::now();
        CookieManager::instance().cookie = QString::fromLatin1(cookie);

        AppRoot root(new MemberCenter);
        root.show();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        auto *state = root.findChild<QLabel *>(QStringLiteral("syncStateLabel"));
        auto *button = root.findChild<QPushButton *>(QStringLiteral("syncNowButton"));
        QVERIFY(state && button);
        QCOMPARE(state->text(), S::current().sync_state_off());
        QCOMPARE(state->accessibleName(), state->text());
        QVERIFY_ACCESSIBLE_NAMES(&root);

        if (byKeyboard) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
            face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QTRY_COMPARE(state->text(), S::current().sync_state_up_to_date());
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(SyncLibrary::owner(), ada);

        // A run saved now waits until the next sync.
        addRun(1000);
        QCOMPARE(SyncLibrary::queuedCount(), 1);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_COMPARE(SyncLibrary::queuedCount(), 0);
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(state->text(), S::current().sync_state_up_to_date());
        CookieManager::instance().cookie.reset();
    }

    // No session and no keyring: the password is asked for with the reason, again after a
    // wrong one; Escape leaves the reason in the state.
    void withoutASessionThePasswordIsAskedWithTheReason()
    {
        TestEnvironment env;
        ServerFixture server;
        env.setVariable("QUIZMERE_ACCOUNT_URL", server.baseUrl());
        server.registerAccount(ada, password);
        Global::init();
        Global::user.login = ada;
        Global::user.email = ada;
        Global::user.lastLogin = Timestamp::now();
        CookieManager::instance().cookie.reset();
        AppRoot root(new MemberCenter);
        root.show();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        auto *state = root.findChild<QLabel *>(QStringLiteral("syncStateLabel"));
        auto *button = root.findChild<QPushButton *>(QStringLiteral("syncNowButton"));

        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        SyncPasswordPrompt *prompt = nullptr;
        QTRY_VERIFY((prompt = root.findChild<SyncPasswordPrompt *>()) && prompt->isVisible());
        QCOMPARE(prompt->reasonLabel()->text(), S::current().sync_password_no_keyring());
        QVERIFY_ACCESSIBLE_NAMES(prompt);
        auto *field = prompt->findChild<QLineEdit *>(QStringLiteral("syncPasswordField"));
        QVERIFY(field && field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("wrong999"));
        QTest::keyClick(field, Qt::Key_Return);

        QPointer<SyncPasswordPrompt> first(prompt);
        QTRY_VERIFY(!first);
        QTRY_VERIFY((prompt = root.findChild<SyncPasswordPrompt *>()) && prompt->isVisible());
        QCOMPARE(prompt->reasonLabel()->text(), S::current().sync_password_wrong());
        field = prompt->findChild<QLineEdit *>(QStringLiteral("syncPasswordField"));
        QTest::keyClicks(field, password);
        QAccessibleInterface *signIn =
            QAccessible::queryAccessibleInterface(prompt->findChild<QPushButton *>(QStringLiteral("signInButton")));
        signIn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(state->text(), S::current().sync_state_up_to_date());
        QCOMPARE(SyncLibrary::owner(), ada);

        // Once more without a session: Escape gives up, and the state says why.
        CookieManager::instance().cookie.reset();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY((prompt = root.findChild<SyncPasswordPrompt *>()) && prompt->isVisible());
        QTest::keyClick(prompt->findChild<QLineEdit *>(QStringLiteral("syncPasswordField")), Qt::Key_Escape);
        QTRY_COMPARE(state->text(), S::current().sync_password_no_keyring());
        QTRY_VERIFY(button->isEnabled());
        CookieManager::instance().cookie.reset();
    }
};

QTEST_MAIN(TestSyncPanel)
#include "tst_syncpanel.moc"
