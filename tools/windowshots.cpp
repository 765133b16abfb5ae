// SPDX-License-Identifier: GPL-3.0-or-later
// windowshots DIR: the README's pictures of the window. Plays two exercises
// drawn from a script in the program's own window, on a real X display
// (under Xvfb with a window manager: the readme-pictures target in
// tools/CMakeLists.txt), and saves the screen over the window at five
// moments as PNG files in DIR: a fresh exercise, the zero placed, the red
// part, a warning and the praise, the last two with their boxes.

#include "application.h"
#include "formwindow.h"
#include "numbers.h"
#include "jeu.h"
#include "qtcore.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <deque>

namespace {

class Shots {
public:
    Shots(FormWindow &window, const QDir &dir)
        : window_(window), dir_(dir)
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerBox(); });
        poll_.start();
    }

    // The window as it stands, no box open.
    void window(const QString &name) { save(screenOver(window_.frameGeometry()), name); }

    // The next box to open is saved over the window, then answered.
    void nextBox(const QString &name) { boxShot_ = name; }

    void click(const char *control)
    {
        click(window_.widgetOf(*Form1->FindControl(control))->geometry().center());
    }
    // A click, then the pointer away to the window's empty corner, so that
    // no control shows the pointer's hover.
    void click(QPoint point)
    {
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, point);
        QTest::mouseMove(window_.windowHandle(), QPoint(5, 5));
    }

    bool ok = true;

private:
    // Every box is answered with OK once the screen shows it.
    void answerBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (busy_ || !box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        busy_ = true;
        if (!boxShot_.isEmpty()) {
            save(screenOver(window_.frameGeometry().united(box->frameGeometry())), boxShot_);
            boxShot_.clear();
        }
        box->button(QMessageBox::Ok)->click();
        busy_ = false;
    }

    // The screen over an area, once three grabs in a row agree: the X server
    // and the window manager have drawn all they were sent.
    QImage screenOver(const QRect &area)
    {
        QImage last;
        int same = 0;
        for (int tries = 0; tries < 250 && same < 2; ++tries) {
            QTest::qWait(20);
            const QImage now = window_.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
            same = now == last ? same + 1 : 0;
            last = now;
        }
        if (same < 2)
            ok = false, std::fprintf(stderr, "windowshots: the screen did not settle\n");
        return last;
    }

    void save(const QImage &image, const QString &name)
    {
        const QString file = dir_.filePath(name + QStringLiteral(".png"));
        if (image.convertToFormat(QImage::Format_RGB32).save(file))
            std::printf("%s\n", qPrintable(file));
        else
            ok = false, std::fprintf(stderr, "windowshots: cannot write %s\n", qPrintable(file));
    }

    FormWindow &window_;
    QDir dir_;
    QTimer poll_;
    QString boxShot_;
    bool busy_ = false;
};

// Left and right of the axis's middle tick, on the axis.
const QPoint leftPart(250, 200);
const QPoint rightPart(650, 200);

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: windowshots DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "windowshots: cannot make %s\n", argv[1]);
        return 1;
    }
    char program[] = "BAVELORIN";
    char *programArgv[] = {program, nullptr};
    int programArgc = 1;
    Application application(programArgc, programArgv);
    if (!application.Initialize())
        return 1;
    application.CreateForm(Form1);
    FormWindow &window = *application.MainWindow();

    // Two exercises: "x ≥ 23" in symbols, then "the numbers strictly below
    // -7" in words. The draws are relation - 1, 50 - boundary, wording.
    std::deque<int> draws{0, 27, 0, 1, 57, 2};
    SetRandomSource([&draws](int n) {
        const int value = draws.empty() ? 0 : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return value % n;
    });

    Shots shots(window, dir);
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(&window)) {
            std::fprintf(stderr, "windowshots: the window did not show\n");
            shots.ok = false;
            window.close();
            return;
        }
        // The help boxes stay on: each is answered as it opens.
        shots.click("Button3");
        shots.window(QStringLiteral("1-new-exercise"));
        shots.click("Button4");
        shots.click(leftPart);
        shots.window(QStringLiteral("2-zero-placed"));
        shots.click(rightPart);
        shots.window(QStringLiteral("3-red-part"));
        shots.nextBox(QStringLiteral("5-praise"));
        shots.click("Button1");

        shots.click("Button3");
        shots.click("Button4");
        shots.nextBox(QStringLiteral("4-warning"));
        shots.click(leftPart);   // zero lies right of -7
        window.close();
    });
    const int code = application.Run();
    SetRandomSource({});
    return code == 0 && shots.ok ? 0 : 1;
}
