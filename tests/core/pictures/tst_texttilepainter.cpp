// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/painted/TextTilePainter.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

namespace {

// Checks the JPEG pictures made from texts: single tiles, their file names, and boards with
// labelled boxes and places for tiles. The tests decode the bytes and let inkIn() count dark
// pixels in chosen rectangles, so they depend on where something is drawn and not on the shapes of
// a font. Bytes that can't be decoded give a null image, which is why the size is compared before
// the ink is counted.
QImage decoded(const QByteArray &jpeg)
{
    return QImage::fromData(jpeg, "JPG");
}

// Pixels clearly darker than the paper inside rect: drawn text or lines.
int inkIn(const QImage &image, const QRect &rect)
{
    // The limit 128 lies halfway between black and white, so faint JPEG noise on light paper isn't
    // counted. The rectangle must lie inside the image, as pixel() gives no meaningful value
    // outside it.
    int count = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence the <= in both
    // loops. An empty rectangle gives 0.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

} // namespace

class TstTextTilePainter : public QObject
{
    Q_OBJECT

private slots:
    void tileNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::newRow("plain") << QStringLiteral("Paris") << QStringLiteral("tile-Paris-");
        // Two dots and a slash become three underscores, and the later slash and the blank become
        // one each.
        QTest::newRow("spaces and slashes") << QStringLiteral("../etc/pass wd") << QStringLiteral("tile-___etc_pass_wd-");
        // The 30 characters are cut after 24, at the letter x.
        QTest::newRow("long text cut") << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123") << QStringLiteral("tile-abcdefghijklmnopqrstuvwx-");
        QTest::newRow("no safe letter") << QStringLiteral("") << QStringLiteral("tile-");
        // Letters outside ASCII become one underscore each, six for this word.
        QTest::newRow("cyrillic") << QStringLiteral("Москва") << QStringLiteral("tile-______-");
    }
    void tileNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        const QString name = TilePictures::tileName(text);
        QVERIFY2(name.startsWith(start), qPrintable(name));
        // The prefix check above covers the readable part. This one demands ten lowercase hex
        // digits before the extension and no character that is awkward in a file name.
        QVERIFY2(QRegularExpression(QStringLiteral("^tile-[A-Za-z0-9_-]*[0-9a-f]{10}\\.jpg$")).match(name).hasMatch(), qPrintable(name));
        // A second call must give the same name, so that a tile can be found again by its text.
        QCOMPARE(TilePictures::tileName(text), name);
    }

    void alikeTextsGetTheirOwnNames()
    {
        // Both texts read a_b once the blank and the slash are replaced, so the names can differ
        // only in their hex digits.
        QVERIFY(TilePictures::tileName(QStringLiteral("a b")) != TilePictures::tileName(QStringLiteral("a/b")));
        // Six letters on one side, four letters and two underscores on the other: both readable
        // parts are six underscores.
        QVERIFY(TilePictures::tileName(QStringLiteral("Москва")) != TilePictures::tileName(QStringLiteral("Киев__")));
    }

    void tiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Paris");
        QTest::newRow("wrapped") << QStringLiteral("The capital city of a country that lies in the south of Europe");
        // 300 letters without a blank leave no place to wrap between words.
        QTest::newRow("one long word") << QString(300, u'x');
        QTest::newRow("chinese") << QStringLiteral("北京是中华人民共和国的首都");
    }
    void tiles()
    {
        QFETCH(QString, text);
        const TextTile tile = TextTilePainter().tile(text);
        // The name stored in the tile must be the one tileName() gives for the same text, or a
        // lookup by text would miss it.
        QCOMPARE(tile.name, TilePictures::tileName(text));
        QCOMPARE(tile.size, TilePictures::tileSize);
        const QImage image = decoded(tile.jpeg);
        QCOMPARE(image.size(), TilePictures::tileSize);
        // The text is drawn inside the tile's edge.
        QVERIFY(inkIn(image, image.rect().adjusted(8, 8, -8, -8)) > 20);
    }

    void emptyTileHasNoText()
    {
        const QImage image = decoded(TextTilePainter().tile(QString()).jpeg);
        QCOMPARE(image.size(), TilePictures::tileSize);
        // The inset of 8 pixels leaves out the tile's edge, so a count of 0 means that nothing was
        // drawn within.
        QCOMPARE(inkIn(image, image.rect().adjusted(8, 8, -8, -8)), 0);
    }

    void boards_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("tiles");
        // The number of tiles differs from the number of boxes, which shows that the two are laid
        // out independently.
        QTest::newRow("three boxes, four tiles") << QStringList{QStringLiteral("Canada"), QStringLiteral("Italy"),
                                                                QStringLiteral("A country with a very long name that wraps")}
                                                 << 4;
        QTest::newRow("one box, one tile") << QStringList{QStringLiteral("x")} << 1;
        // Without labels the loop over the boxes does nothing, but three tile places are still
        // expected.
        QTest::newRow("no box") << QStringList() << 3;
    }
    void boards()
    {
        QFETCH(QStringList, labels);
        QFETCH(int, tiles);
        const TileBoard board = TextTilePainter().board(labels, tiles);
        // A failed QCOMPARE leaves the test function, so the indexing of board.boxes further down
        // relies on this check.
        QCOMPARE(board.boxes.size(), labels.size());
        QCOMPARE(board.tilePlaces.size(), tiles);
        const QImage image = decoded(board.jpeg);
        QCOMPARE(image.size(), board.size);
        // One joined list lets the loop compare boxes with boxes, boxes with places and places
        // with places. In the overlap message, numbers from labels.size() on mean tile places.
        const QList<QRect> all = board.boxes + board.tilePlaces;
        for (qsizetype i = 0; i < all.size(); ++i) {
            QCOMPARE(all[i].size(), TilePictures::tileSize);
            QVERIFY(image.rect().contains(all[i]));
            // Starting at i + 1 tests each pair once and keeps a rectangle from being compared
            // with itself.
            for (qsizetype k = i + 1; k < all.size(); ++k)
                QVERIFY2(!all[i].intersects(all[k]), qPrintable(QStringLiteral("%1 and %2 overlap").arg(i).arg(k)));
        }
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QRect box = board.boxes[i];
            QVERIFY(inkIn(image, box) > 0);                                          // its edge
            QCOMPARE(inkIn(image, box.adjusted(6, 6, -6, -6)), 0);                   // empty inside
            // The width box.left(), counted from column 0, ends just before the box, so the box's
            // edge can't pass for text.
            QVERIFY(inkIn(image, QRect(0, box.top(), box.left(), box.height())) > 0); // its text beside it
        }
        for (const QRect &place : board.tilePlaces)
            QCOMPARE(inkIn(image, place), 0); // the tiles are drawn over the board, not into it
    }
};

// Drawing text needs a GUI application object, which QTEST_MAIN creates before the tests run.
QTEST_MAIN(TstTextTilePainter)
#include "tst_texttilepainter.moc"
