// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/ThirdPartyComponents.h"

#include <QFile>
#include <QSet>
#include <QtTest>

// The About screen's list and docs/third-party.md (installed with the package) name the same
// components with the same licences and copyright lines.
class TestThirdPartyComponents : public QObject
{
    Q_OBJECT

    static QStringList tableRows()
    {
        // The path is joined at compile time and points into the source tree, so the test needs
        // those sources when it runs.
        QFile file(QStringLiteral(QUIZMERE_SOURCE_DIR "/docs/third-party.md"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read docs/third-party.md");
        QStringList rows;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Rows are taken from the whole document. A separator line is skipped only if no space
            // follows its first pipe, as in "|---"; with a space it would count as a component.
            if (line.startsWith(QLatin1String("| ")) && !line.startsWith(QLatin1String("| Component ")))
                rows.append(line);
        }
        return rows;
    }

    // The cells of a table row, trimmed.
    static QStringList cells(const QString &row)
    {
        QStringList parts = row.split(QLatin1Char('|'));
        // Splitting "| a | b |" gives an empty part at each end, which is cut off here. A row
        // without a closing pipe would lose its last cell.
        parts = parts.mid(1, parts.size() - 2);
        for (QString &part : parts)
            part = part.trimmed();
        return parts;
    }

private slots:
    void listAndDocumentAgree_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < ThirdPartyComponents::all().size(); ++i)
            QTest::newRow(qPrintable(ThirdPartyComponents::all().at(i).name)) << i;
    }

    // Rows are matched by position, so the document must keep the order of the list as well as its
    // contents.
    void listAndDocumentAgree()
    {
        QFETCH(int, index);
        const ThirdPartyComponent &component = ThirdPartyComponents::all().at(index);
        const QStringList rows = tableRows();
        // Comes before rows.at(index), which must not be called with an index past the end.
        QCOMPARE(rows.size(), ThirdPartyComponents::all().size());
        const QStringList row = cells(rows.at(index));
        // Guards the at() calls below, and catches a pipe inside a cell, which would split it in
        // two. The second cell is not compared.
        QCOMPARE(row.size(), 5);
        QCOMPARE(row.at(0), component.name);
        QCOMPARE(row.at(3), component.licence);
        QCOMPARE(row.at(4), component.copyright);
        QVERIFY(!row.at(2).isEmpty()); // the version source
    }
};

QTEST_GUILESS_MAIN(TestThirdPartyComponents)
#include "tst_thirdpartycomponents.moc"
