#include "ui/shell/twindowplacement.h"

#include <QMainWindow>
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

void TWindowPlacement::Restore(QMainWindow& window, QSettings& settings)
{
    const std::optional<Placement> placement = Read(settings);
    QRect rect = placement ? placement->NormalRect : kDefaultRect;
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
    // Rows are numbered per dock side by the toolbars' distance from the window edge.
    std::map<Qt::ToolBarArea, std::set<int>> rowCoordinates;
    for (QToolBar* toolbar : toolbars) {
        const Qt::ToolBarArea area = window.toolBarArea(toolbar);
        rowCoordinates[area].insert(horizontal(area) ? toolbar->y() : toolbar->x());
    }
    for (QToolBar* toolbar : toolbars) {
        const Qt::ToolBarArea area = window.toolBarArea(toolbar);
        const std::set<int>& rows = rowCoordinates[area];
        const int coordinate = horizontal(area) ? toolbar->y() : toolbar->x();
        int row = int(std::distance(rows.begin(), rows.find(coordinate)));
        if (area == Qt::BottomToolBarArea || area == Qt::RightToolBarArea)
            row = int(rows.size()) - 1 - row;
        settings.beginGroup(QStringLiteral("%1/%2").arg(kToolbarsGroup, toolbar->objectName()));
        settings.setValue(QStringLiteral("Rev"), kToolbarRevision);
        settings.setValue(QStringLiteral("Visible"), toolbar->isVisibleTo(&window));
        settings.setValue(QStringLiteral("DockedTo"), toolbar->isFloating() ? QString() : areaName(area));
        settings.setValue(QStringLiteral("LastDock"), areaName(area));
        settings.setValue(QStringLiteral("DockRow"), row);
        settings.setValue(QStringLiteral("DockPos"), horizontal(area) ? toolbar->x() : toolbar->y());
        settings.setValue(QStringLiteral("FloatLeft"), toolbar->isFloating() ? toolbar->x() : 0);
        settings.setValue(QStringLiteral("FloatTop"), toolbar->isFloating() ? toolbar->y() : 0);
        settings.endGroup();
    }
}

void TWindowPlacement::RestoreToolbars(QMainWindow& window, const QList<QToolBar*>& toolbars, QSettings& settings)
{
    struct Stored {
        QToolBar* Toolbar;
        Qt::ToolBarArea Area;
        int Row;
        int Pos;
        bool Visible;
    };
    std::vector<Stored> stored;
    for (QToolBar* toolbar : toolbars) {
        settings.beginGroup(QStringLiteral("%1/%2").arg(kToolbarsGroup, toolbar->objectName()));
        const auto revision = readInt(settings, QStringLiteral("Rev"));
        // A floating toolbar comes back at the side it was last docked to.
        auto area = areaFromName(settings.value(QStringLiteral("DockedTo")).toString());
        if (!area)
            area = areaFromName(settings.value(QStringLiteral("LastDock")).toString());
        const auto row = readInt(settings, QStringLiteral("DockRow"));
        const auto pos = readInt(settings, QStringLiteral("DockPos"));
        const QVariant visible = settings.value(QStringLiteral("Visible"));
        settings.endGroup();
        if (revision == kToolbarRevision && area && row && pos && visible.isValid())
            stored.push_back({toolbar, *area, *row, *pos, visible.toBool()});
    }
    if (stored.empty())
        return;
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
}

} // namespace vm
