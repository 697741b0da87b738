// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries opened on first use: what a missing library or function reports, and that the
// two the program opens this way are there with every function it calls.
#include "core/common/SharedLibrary.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/CryptoLibrary.h"
#include "core/net/CurlLibrary.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <cstring>

class TestSharedLibrary : public QObject
{
    Q_OBJECT

private slots:
    void reportsAMissingLibraryOrFunction()
    {
        SharedLibrary absent("libquizmere-absent.so.9");
        int (*function)() = nullptr;
        absent.resolve("anything", function);
        QVERIFY(!function);
        QVERIFY2(absent.error().startsWith(QStringLiteral("libquizmere-absent.so.9 cannot be loaded: ")),
                 qPrintable(absent.error()));

        SharedLibrary c("libc.so.6");
        decltype(&::strlen) length = nullptr;
        c.resolve("strlen", length);
        QVERIFY(c.error().isEmpty());
        QCOMPARE(length("four"), size_t(4));
        int (*missing)() = nullptr;
        c.resolve("quizmere_no_such_function", missing);
        c.resolve("quizmere_nor_this_one", missing);
        QVERIFY(!missing);
        // The first failure is the one kept.
        QCOMPARE(c.error(), QStringLiteral("libc.so.6 has no function quizmere_no_such_function"));
    }

    void theProgramsLibrariesOpenWhole()
    {
        // The first use from several threads at once: one library, the same answers.
        const AesEcbCipher cipher(QByteArray(32, 'k'));
        QList<QFuture<QString>> rounds;
        for (int i = 0; i < 8; ++i)
            rounds.append(QtConcurrent::run([&cipher, i] { return cipher.decrypt(cipher.encrypt(QString::number(i))); }));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(rounds[i].result(), QString::number(i));
        QVERIFY2(CryptoLibrary::instance().isLoaded(), qPrintable(CryptoLibrary::instance().error()));
        QVERIFY2(CurlLibrary::instance().isLoaded(), qPrintable(CurlLibrary::instance().error()));
    }
};

QTEST_GUILESS_MAIN(TestSharedLibrary)
#include "tst_sharedlibrary.moc"
