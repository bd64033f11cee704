// Where the IR routing table opens: beside the main window on a screen wide
// enough for both, else over it where it never hides the language flags, the
// memories or the device pictures and hides the fewest other controls; where
// the user moved it, it stays for the run.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "support/temp_dir.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/main/dialog_placement.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QCheckBox>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace dialog_placement_test {

// The main window's controls as the placement sees them, from a real window,
// under a window manager that draws no frames (as Xvfb's screens have none).
const placement::Scene& windowScene()
{
    static std::unique_ptr<placement::Scene> scene;
    if (!scene) {
        WindowUnderTest w;
        scene = std::make_unique<placement::Scene>(
            w.box->parts().irouteBox->findChild<DialogPlacement*>(QStringLiteral("DialogPlacement"))->scene());
        const QPoint frame = w.box->geometry().topLeft() - w.box->frameGeometry().topLeft();
        for (auto* rects : {&scene->keepInSight, &scene->controls})
            for (QRect& control : *rects)
                control.translate(-frame);
        scene->window = QRect(scene->window.topLeft(), w.box->size());
        scene->dialog = w.box->parts().irouteBox->size();
    }
    return *scene;
}

// The fewest controls the dialog can cover with the main window at `window`,
// hiding none of those to keep in sight: every position tried, pixel by pixel.
int fewestCovered(const placement::Scene& scene, QPoint window)
{
    int fewest = -1;
    const QRect area = scene.area;
    for (int x = area.left(); x + scene.dialog.width() <= area.left() + area.width(); ++x)
        for (int y = area.top(); y + scene.dialog.height() <= area.top() + area.height(); ++y) {
            const QRect over(QPoint(x, y) - window, scene.dialog);
            if (std::any_of(scene.keepInSight.begin(), scene.keepInSight.end(),
                            [&over](const QRect& control) { return over.intersects(control); }))
                continue;
            const int covered = placement::coveredBy({window, QPoint(x, y)}, scene.dialog, scene.controls);
            if (fewest < 0 || covered < fewest)
                fewest = covered;
            if (fewest == 0)
                return 0;
        }
    return fewest;
}

QRect inWindow(const QRect& control, const placement::Places& at) { return control.translated(at.window); }

class TestDialogPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const placement::Scene& scene = windowScene();
        // Flags, the memories' group and the visible device pictures.
        QCOMPARE(scene.keepInSight.size(), std::size_t(7));
        QVERIFY(scene.controls.size() > 60);
    }

    void placesOnScreensOfEverySize_data()
    {
        QTest::addColumn<QRect>("area");     // the screen's available area
        QTest::addColumn<QPoint>("window");  // where the main window's frame stands; (-1, -1): centred
        QTest::addColumn<bool>("beside");    // side by side, or over the main window
        QTest::addColumn<int>("stays");      // the main window stays where it is: 1, moves: 0, either: -1
        const QPoint centred(-1, -1);
        QTest::newRow("1600x1000") << QRect(0, 0, 1600, 1000) << centred << true << 0;
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << centred << true << 0; // 540 pixels each side
        QTest::newRow("1920x1080, window at the right edge") << QRect(0, 0, 1920, 1080) << QPoint(1080, 100) << true
                                                            << 1;
        QTest::newRow("1400x1050") << QRect(0, 0, 1400, 1050) << centred << true << 0;
        QTest::newRow("1400x1050, window at the left edge") << QRect(0, 0, 1400, 1050) << QPoint(0, 50) << true << 1;
        QTest::newRow("1396, just wide enough") << QRect(0, 0, 1396, 900) << centred << true << 0;
        QTest::newRow("1395, one pixel short") << QRect(0, 0, 1395, 900) << centred << false << -1;
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << centred << false << -1;
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << centred << false << -1;
        QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << centred << false << -1;
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << centred << false << -1;
        QTest::newRow("800x600, narrower than the window") << QRect(0, 0, 800, 600) << QPoint(0, 0) << false << -1;
        QTest::newRow("second screen on the right") << QRect(1920, 0, 1600, 1000) << QPoint(2300, 200) << true << 0;
        QTest::newRow("panel at the top") << QRect(0, 32, 1600, 968) << QPoint(380, 200) << true << 0;
        QTest::newRow("tall and narrow: room below") << QRect(0, 0, 1280, 1100) << QPoint(220, 0) << false << 1;
    }

    void placesOnScreensOfEverySize()
    {
        QFETCH(QRect, area);
        QFETCH(QPoint, window);
        QFETCH(bool, beside);
        QFETCH(int, stays);
        placement::Scene scene = windowScene();
        scene.area = area;
        if (window == QPoint(-1, -1))
            window = area.center() - QPoint(scene.window.width() / 2, scene.window.height() / 2);
        scene.window.moveTopLeft(window);

        const placement::Places at = placement::place(scene);
        const QRect main(at.window, scene.window.size());
        const QRect dialog(at.dialog, scene.dialog);
        QVERIFY2(area.contains(dialog), "the dialog leaves the screen");
        if (stays >= 0)
            QCOMPARE(at.window == window, stays == 1);
        if (main.width() <= area.width())
            QVERIFY2(area.contains(main), "the main window leaves the screen");
        if (beside) {
            QCOMPARE(at.window.y(), window.y()); // the main window moves sideways only
            QVERIFY2(!dialog.intersects(main), "the two overlap");
            QVERIFY(dialog.left() - main.right() - 1 == placement::gap || main.left() - dialog.right() - 1 == placement::gap
                    || area.width() - main.width() - dialog.width() < placement::gap);
            return;
        }
        QVERIFY(dialog.intersects(main) || area.height() >= main.height() + dialog.height());
        for (const QRect& control : scene.keepInSight)
            QVERIFY2(!dialog.intersects(inWindow(control, at)), "covers a flag, the memories or a device picture");
        // No place covers fewer controls with the main window where it stands now.
        const int covered = placement::coveredBy(at, scene.dialog, scene.controls);
        QCOMPARE(covered, fewestCovered(scene, at.window));
        // Where the screen has room for the dialog beside (here: below) the window, it hides nothing.
        if (area.height() >= main.height() + dialog.height())
            QVERIFY(!dialog.intersects(main));
    }

    // A start-up file with IR routing on opens the table while the main
    // window is being shown: the main window still takes the place the
    // table was placed for, so the table hides none of what stays in sight.
    void opensWithTheStartupFile()
    {
        testsupport::TempDir dir;
        const std::string path = dir.file("ir.tvc");
        {
            core::ConfigModel model;
            core::SetDefaults(model);
            model.irRoutingEnabled = 1;
            QVERIFY(core::saveConfigFile(path, model).ok);
        }
        WindowUnderTest w(QString::fromStdString(path));
        TIRouteBox* table = w.box->parts().irouteBox;
        QTRY_VERIFY(table->isVisible());
        QTest::qWait(50); // the main window's own move comes once it is shown
        const placement::Scene scene =
            table->findChild<DialogPlacement*>(QStringLiteral("DialogPlacement"))->scene(); // where it stands now
        const QRect over(table->frameGeometry().topLeft() - w.box->frameGeometry().topLeft(), scene.dialog);
        for (const QRect& control : scene.keepInSight)
            QVERIFY2(!over.intersects(control), "covers a flag, the memories or a device picture");
        QVERIFY(w.box->screen()->availableGeometry().contains(table->frameGeometry()));
    }

    // Opened with the Routing check box: where the placement puts it; moved
    // by the user, it opens there again; not moved, it is placed afresh.
    void keepsThePlaceTheUserGaveIt()
    {
        WindowUnderTest w;
        QTest::mouseDClick(w.form.Image[41], Qt::LeftButton); // reveals the Routing check box
        auto* routing = w.get<QCheckBox>("CheckBox1");
        TIRouteBox* table = w.box->parts().irouteBox;
        auto* placer = table->findChild<DialogPlacement*>(QStringLiteral("DialogPlacement"));
        const placement::Places expected = placement::place(placer->scene());

        uitest::click(routing);
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->frameGeometry().topLeft(), expected.dialog);
        QCOMPARE(w.box->frameGeometry().topLeft(), expected.window);
        const QRect area = w.box->screen()->availableGeometry();
        QVERIFY(area.contains(table->frameGeometry()));

        // Not moved: placed again for where the main window stands now.
        uitest::click(routing);
        QTRY_VERIFY(!table->isVisible());
        w.box->move(w.box->pos() + QPoint(0, 7));
        const placement::Places again = placement::place(placer->scene());
        uitest::click(routing);
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->frameGeometry().topLeft(), again.dialog);

        // Moved by the user: there it opens, also after the main window moved.
        const QPoint chosen = area.topLeft() + QPoint(3, 5);
        table->move(chosen);
        uitest::click(routing);
        QTRY_VERIFY(!table->isVisible());
        w.box->move(w.box->pos() + QPoint(0, -7));
        uitest::click(routing);
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->frameGeometry().topLeft(), chosen);
    }
};

TRAVIN_SUITE_TEST(TestDialogPlacement, "tst_dialog_placement")

} // namespace dialog_placement_test

#include "tst_dialog_placement.moc"
