// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the example exam into a directory:
//   quizmere-example-pictures OUTPUT_DIR
// The pictures are committed below examples/images/; run this again only to change them.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

// Draws each picture of the example exam in code and saves it as a JPEG. main hands draw a file
// path, a size and a paint function; draw sets up a white canvas, runs the function on it and
// writes the file. The paint functions place fixed pixel coordinates, partly through box and
// arrow, so a changed size means checking the positions too. A failed write does not stop the
// remaining pictures, but it turns the exit code to 1.
const QColor ink(0x26, 0x32, 0x38);
const QColor frame(0x90, 0xA4, 0xAE);

// Leaves its pen, brush and font set on the painter, so later drawing must choose its own. The pen
// changes to ink between outline and text because drawText takes its colour from the pen.
void box(QPainter &p, const QRect &r, const QColor &fill, const QString &text, int pointSize = 12)
{
    p.setPen(QPen(frame, 2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(ink);
    QFont font = p.font();
    font.setPointSize(pointSize);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The head's two strokes always run back to the left, 8 pixels across and 5 up or down, whatever
// the slope of the line. It therefore suits arrows that point right: one ending at (148, 100) gets
// strokes to (140, 95) and (140, 105).
void arrow(QPainter &p, QPoint from, QPoint to)
{
    p.setPen(QPen(ink, 2));
    p.drawLine(from, to);
    p.drawLine(to, to + QPoint(-8, -5));
    p.drawLine(to, to + QPoint(-8, 5));
}

bool draw(const QString &path, QSize size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // Painting must be finished before the image is saved.
    painter.end();
    if (!image.save(path, "JPG", 85)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before QGuiApplication is constructed, which picks the platform plugin. With
    // offscreen the program runs without a display, while text drawing still has the application
    // object it needs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quizmere-example-pictures OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the directory with any missing parents, and succeeds if it already exists.
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    bool ok = true;

    // Question 2: a small web architecture.
    ok &= draw(out.filePath(QStringLiteral("q2_architecture.jpg")), {480, 200}, [](QPainter &p) {
        box(p, {10, 75, 90, 50}, QColor(0xE3, 0xF2, 0xFD), QStringLiteral("Users"));
        box(p, {150, 75, 110, 50}, QColor(0xFF, 0xF3, 0xE0), QStringLiteral("?"), 20);
        for (int i = 0; i < 3; ++i)
            box(p, {330, 15 + i * 62, 130, 46}, QColor(0xE8, 0xF5, 0xE9), QStringLiteral("Web server %1").arg(i + 1));
        arrow(p, {100, 100}, {148, 100});
        // Server boxes start at y = 15, 77 and 139 and are 46 high, so their middles are 38, 100
        // and 162. The arrows end there, 2 pixels short of the boxes' left edge at 330.
        for (int i = 0; i < 3; ++i)
            arrow(p, {260, 100}, {328, 38 + i * 62});
    });

    // Question 4: the drag-and-drop board. Tiles sit on the left, targets on the right.
    ok &= draw(out.filePath(QStringLiteral("q4_services.jpg")), {600, 320}, [](QPainter &p) {
        QFont font = p.font();
        font.setPointSize(12);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRect(20, 15, 150, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Services"));
        p.drawText(QRect(200, 15, 380, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Needs"));
        const QStringList needs{QStringLiteral("Run a web application"), QStringLiteral("Store customer orders"),
                                QStringLiteral("Keep nightly backups")};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(frame, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            // The dashed slots measure 130 by 44, the size of the tile pictures drawn below;
            // change both together.
            p.drawRect(20, 60 + i * 80, 130, 44);
            p.setPen(ink);
            p.drawText(QRect(200, 60 + i * 80, 200, 44), Qt::AlignLeft | Qt::AlignVCenter, needs.at(i));
            p.setPen(QPen(frame, 2));
            p.drawRect(430, 60 + i * 80, 140, 44);
        }
    });
    const QStringList tiles{QStringLiteral("Compute"), QStringLiteral("Storage"), QStringLiteral("Database")};
    const QList<QColor> tileColours{QColor(0xBB, 0xDE, 0xFB), QColor(0xC8, 0xE6, 0xC9), QColor(0xFF, 0xE0, 0xB2)};
    for (int i = 0; i < tiles.size(); ++i) {
        const QString name = QStringLiteral("q4_tile_%1.jpg").arg(tiles.at(i).toLower());
        ok &= draw(out.filePath(name), {130, 44}, [&](QPainter &p) {
            // The inset of 1 pixel leaves room for the outline, which is 2 wide and centred on the
            // rectangle's edge.
            box(p, {1, 1, 128, 42}, tileColours.at(i), tiles.at(i));
        });
    }

    // Question 5: the hot area, four regions stacked.
    ok &= draw(out.filePath(QStringLiteral("q5_regions.jpg")), {600, 300}, [](QPainter &p) {
        const QStringList regions{QStringLiteral("eu-central (Frankfurt)"), QStringLiteral("us-east (Virginia)"),
                                  QStringLiteral("eu-north (Stockholm)"), QStringLiteral("ap-south (Mumbai)")};
        for (int i = 0; i < regions.size(); ++i)
            box(p, {30, 20 + i * 70, 540, 50}, QColor(0xF5, 0xF5, 0xF5), regions.at(i));
    });

    // Question 7: a bar chart of monthly costs.
    ok &= draw(out.filePath(QStringLiteral("q7_cost_chart.jpg")), {400, 220}, [](QPainter &p) {
        const int values[] = {40, 55, 120, 60};
        const QStringList months{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr")};
        p.setPen(QPen(ink, 2));
        p.drawLine(40, 190, 380, 190);
        p.drawLine(40, 190, 40, 20);
        for (int i = 0; i < 4; ++i) {
            // One unit of cost is one pixel. As y grows downwards, the top is 190 minus the value:
            // 120 gives a bar from y = 70 down to the axis. Values above 170 would rise past the
            // vertical axis.
            const QRect bar(70 + i * 80, 190 - values[i], 40, values[i]);
            p.fillRect(bar, i == 2 ? QColor(0xEF, 0x53, 0x50) : QColor(0x42, 0xA5, 0xF5));
            p.setPen(ink);
            // The label is 60 wide and starts 10 left of the 40 wide bar, so both share one
            // centre.
            p.drawText(QRect(60 + i * 80, 195, 60, 20), Qt::AlignCenter, months.at(i));
        }
    });

    return ok ? 0 : 1;
}
