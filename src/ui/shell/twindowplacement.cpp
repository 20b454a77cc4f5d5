#include "ui/shell/twindowplacement.h"

#include "ui/common/twindowplace.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>

namespace vm {

namespace {

const char* const kPlacementGroup = "Windows/Main";
const char* const kPlacementNames[10] = {
    "Flags", "ShowCmd", "ptMinPosition_X", "ptMinPosition_Y", "ptMaxPosition_X", "ptMaxPosition_Y",
    "rcNormalPosition_Left", "rcNormalPosition_Top", "rcNormalPosition_Right", "rcNormalPosition_Bottom",
};
const char* const kToolbarsGroup = "Toolbars";
constexpr int kToolbarRevision = 1;

const QRect kDefaultRect(10, 10, 600, 400);
// What the work area shows at the least on a first start: a layout of the largest keyboard (22 x 8 keys
// of 25 pixels and the headers) in its window, with room to spare.
const QSize kUsefulWorkArea(640, 320);

QString areaName(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::LeftToolBarArea:
        return QStringLiteral("Left");
    case Qt::RightToolBarArea:
        return QStringLiteral("Right");
    case Qt::BottomToolBarArea:
        return QStringLiteral("Bottom");
    default:
        return QStringLiteral("Top");
    }
}

std::optional<Qt::ToolBarArea> areaFromName(const QString& name)
{
    if (name == QLatin1String("Top"))
        return Qt::TopToolBarArea;
    if (name == QLatin1String("Bottom"))
        return Qt::BottomToolBarArea;
    if (name == QLatin1String("Left"))
        return Qt::LeftToolBarArea;
    if (name == QLatin1String("Right"))
        return Qt::RightToolBarArea;
    return std::nullopt;
}

bool horizontal(Qt::ToolBarArea area)
{
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

std::optional<int> readInt(QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

std::optional<TWindowPlacement::Placement> TWindowPlacement::Read(QSettings& settings)
{
    int values[10];
    for (int i = 0; i < 10; ++i) {
        const auto value = readInt(settings, QStringLiteral("%1/%2").arg(kPlacementGroup, kPlacementNames[i]));
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    Placement placement;
    placement.ShowCmd = values[1];
    placement.NormalRect = QRect(QPoint(values[6], values[7]), QPoint(values[8] - 1, values[9] - 1));
    return placement;
}

void TWindowPlacement::Write(QSettings& settings, const Placement& placement)
{
    const QRect& r = placement.NormalRect;
    const int values[10] = {0, placement.ShowCmd, -1, -1, -1, -1, r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    for (int i = 0; i < 10; ++i)
        settings.setValue(QStringLiteral("%1/%2").arg(kPlacementGroup, kPlacementNames[i]), values[i]);
}

QRect TWindowPlacement::FirstStart(QMainWindow& window, int roomBeside)
{
    // The window's wish: every toolbar row at full length, the menu, the status bar's panels and a work
    // area of about two thirds of the screen. What it needs at the least: the same around a useful work
    // area, asked of the window's layout while the work area is held at that size.
    QSize wish = window.sizeHint().expandedTo(kDefaultRect.size());
    QSize need = wish;
    if (QWidget* central = window.centralWidget()) {
        const QSize minimum = central->minimumSize();
        const QSize maximum = central->maximumSize();
        central->setMinimumSize(kUsefulWorkArea);
        central->setMaximumSize(kUsefulWorkArea);
        need = window.sizeHint();
        central->setMinimumSize(minimum);
        central->setMaximumSize(maximum);
        wish = wish.expandedTo(need);
    }
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QRect(kDefaultRect.topLeft(), wish);
    // The whole frame within the work area of the screen, title bar included; room beside it for a tool
    // window where the window can do with less than it wishes and still have what it needs.
    const QRect available = screen->availableGeometry();
    const QSize frame(2 * TWindowPlace::kFrameWidth, TWindowPlace::kTitleHeight + TWindowPlace::kFrameWidth);
    const QSize most = available.size() - frame;
    QSize size = wish.boundedTo(most);
    if (roomBeside > 0 && most.width() - roomBeside >= need.width())
        size.setWidth(std::min(size.width(), most.width() - roomBeside));
    size = size.expandedTo(window.minimumSize());
    const QPoint corner = available.topLeft() + kDefaultRect.topLeft();
    const int left = std::max(available.left(), std::min(corner.x(), available.right() + 1 - size.width() - frame.width()));
    const int top = std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - size.height() - frame.height()));
    return QRect(QPoint(left, top), size);
}

void TWindowPlacement::Restore(QMainWindow& window, QSettings& settings, int roomBeside)
{
    const std::optional<Placement> placement = Read(settings);
    QRect rect = placement ? placement->NormalRect : FirstStart(window, roomBeside);
    // A damaged rectangle must not give a window nobody can reach or see.
    if (rect.width() < window.minimumWidth() || rect.height() < window.minimumHeight())
        rect.setSize(rect.size().expandedTo(window.minimumSize()));
    // The stored corner is the outer frame's, as on the system the values come from: placing only
    // the inside there would push the title bar off the top of the screen.
    window.resize(rect.size());
    window.move(rect.topLeft());
    // Starting minimized would hide the program from its user: a minimized window comes back normal.
    if (placement && placement->ShowCmd == ShowMaximized)
        window.showMaximized();
    else
        window.showNormal();
}

void TWindowPlacement::Save(const QMainWindow& window, QSettings& settings)
{
    Placement placement;
    QRect inside = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    if (!inside.isValid())
        inside = window.geometry();
    // Restore places the frame's corner: keep the frame's corner with the inside size.
    const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
    placement.NormalRect = QRect(inside.topLeft() - frameOffset, inside.size());
    placement.ShowCmd = window.isMaximized() ? ShowMaximized : window.isMinimized() ? ShowMinimized : ShowNormal;
    Write(settings, placement);
}

void TWindowPlacement::SaveToolbars(const QMainWindow& window, const QList<QToolBar*>& toolbars, QSettings& settings)
{
    // Rows are numbered per dock side by the docked toolbars' distance from the window edge; a floating
    // toolbar's coordinates are the screen's, so it goes behind the last row of the side it left.
    std::map<Qt::ToolBarArea, std::set<int>> rowCoordinates;
    for (QToolBar* toolbar : toolbars) {
        const Qt::ToolBarArea area = window.toolBarArea(toolbar);
        if (!toolbar->isFloating())
            rowCoordinates[area].insert(horizontal(area) ? toolbar->y() : toolbar->x());
    }
    for (QToolBar* toolbar : toolbars) {
        const Qt::ToolBarArea area = window.toolBarArea(toolbar);
        const std::set<int>& rows = rowCoordinates[area];
        const bool floating = toolbar->isFloating();
        int row = int(rows.size());
        int pos = 0;
        if (!floating) {
            const int coordinate = horizontal(area) ? toolbar->y() : toolbar->x();
            row = int(std::distance(rows.begin(), rows.find(coordinate)));
            if (area == Qt::BottomToolBarArea || area == Qt::RightToolBarArea)
                row = int(rows.size()) - 1 - row;
            pos = horizontal(area) ? toolbar->x() : toolbar->y();
        }
        settings.beginGroup(QStringLiteral("%1/%2").arg(kToolbarsGroup, toolbar->objectName()));
        settings.setValue(QStringLiteral("Rev"), kToolbarRevision);
        settings.setValue(QStringLiteral("Visible"), toolbar->isVisibleTo(&window));
        settings.setValue(QStringLiteral("DockedTo"), floating ? QString() : areaName(area));
        settings.setValue(QStringLiteral("LastDock"), areaName(area));
        settings.setValue(QStringLiteral("DockRow"), row);
        settings.setValue(QStringLiteral("DockPos"), pos);
        settings.setValue(QStringLiteral("FloatLeft"), floating ? toolbar->x() : 0);
        settings.setValue(QStringLiteral("FloatTop"), floating ? toolbar->y() : 0);
        settings.endGroup();
    }
}

QList<TWindowPlacement::Floating> TWindowPlacement::RestoreToolbars(QMainWindow& window,
                                                                     const QList<QToolBar*>& toolbars,
                                                                     QSettings& settings)
{
    struct Stored {
        QToolBar* Toolbar;
        Qt::ToolBarArea Area;
        int Row;
        int Pos;
        bool Visible;
    };
    std::vector<Stored> stored;
    QList<Floating> floating;
    for (QToolBar* toolbar : toolbars) {
        settings.beginGroup(QStringLiteral("%1/%2").arg(kToolbarsGroup, toolbar->objectName()));
        const auto revision = readInt(settings, QStringLiteral("Rev"));
        // A floating toolbar is docked at the side it was last docked to, and floats again when the window shows.
        auto area = areaFromName(settings.value(QStringLiteral("DockedTo")).toString());
        const bool floated = !area;
        if (!area)
            area = areaFromName(settings.value(QStringLiteral("LastDock")).toString());
        const auto row = readInt(settings, QStringLiteral("DockRow"));
        const auto pos = readInt(settings, QStringLiteral("DockPos"));
        const auto floatLeft = readInt(settings, QStringLiteral("FloatLeft"));
        const auto floatTop = readInt(settings, QStringLiteral("FloatTop"));
        const QVariant visible = settings.value(QStringLiteral("Visible"));
        settings.endGroup();
        if (revision != kToolbarRevision || !area || !row || !pos || !visible.isValid())
            continue;
        stored.push_back({toolbar, *area, *row, *pos, visible.toBool()});
        // One left on a screen that is no longer there stays docked, within the user's reach.
        if (floated && visible.toBool() && floatLeft && floatTop && TWindowPlace::Visible(QPoint(*floatLeft, *floatTop)))
            floating.append({toolbar, QPoint(*floatLeft, *floatTop)});
    }
    if (stored.empty())
        return floating;
    std::stable_sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) {
        return std::tie(a.Area, a.Row, a.Pos) < std::tie(b.Area, b.Row, b.Pos);
    });
    for (const Stored& s : stored)
        window.removeToolBar(s.Toolbar);
    for (size_t i = 0; i < stored.size(); ++i) {
        const Stored& s = stored[i];
        if (i > 0 && stored[i - 1].Area == s.Area && stored[i - 1].Row != s.Row)
            window.addToolBarBreak(s.Area);
        window.addToolBar(s.Area, s.Toolbar);
        s.Toolbar->setVisible(s.Visible);
    }
    return floating;
}

void TWindowPlacement::FloatToolbars(const QList<Floating>& floating)
{
    for (const Floating& f : floating) {
        QToolBar* toolbar = f.Toolbar;
        if (!toolbar->isMovable() || !toolbar->isFloatable())
            continue;
        // The window kind a toolbar becomes when it is dragged off its dock: it stays in its dock's row,
        // which keeps no room for it while it floats, and can be dragged back there.
        toolbar->hide();
        toolbar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        // Its own length, not the length of the row it was laid out in.
        toolbar->resize(toolbar->sizeHint());
        toolbar->move(f.TopLeft);
        toolbar->show();
    }
}

} // namespace vm
