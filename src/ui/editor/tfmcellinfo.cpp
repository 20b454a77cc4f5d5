/*
 * Shows the details of one layout key in a small tool window that stays on top: its action, group,
 * master key, note and bookmark, and for a macro key each level's press and release codes, note,
 * autorepeat and click. ShowCell stores a copy of what to show, and refresh turns these stored
 * values into label texts, so toggling the names box redraws the key without the caller.
 * ShowDocumentCell also remembers the document and the cell, which lets DocumentChanged redraw the
 * same cell after an edit. The position, width and names box setting are read from QSettings on
 * construction and written back on destruction; the height is fixed.
 */
#include "ui/editor/tfmcellinfo.h"

#include "core/editor/codestotext.h"
#include "core/model/keyfunctionnames.h"
#include "core/model/tvm2document.h"
#include "ui/common/twindowplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

const char* const kGroup = "Windows/Info";
constexpr int kDefaultWidth = 300;

QString fromCp1251(const Cp1251String& text)
{
    return QString::fromStdString(cp1251ToUtf8(text));
}

// True only for a non-empty string made of spaces alone; an empty string gives false, so callers
// test emptiness separately.
bool onlySpaces(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

} // namespace

TfmCellInfo::TfmCellInfo(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmCellInfo"));
    setWindowTitle(QStringLiteral("Клавиша"));
    // The colours of a tooltip, as the little window is one.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);

    auto* keyGrid = new QGridLayout;
    // The value column takes the spare width, so the captions keep their natural width.
    keyGrid->setColumnStretch(1, 1);
    keyGrid->setVerticalSpacing(1);
    mAction = addValue(keyGrid, 0, QStringLiteral("Действие"), QStringLiteral("lbAction"));
    mGroup = addValue(keyGrid, 1, QStringLiteral("Группа"), QStringLiteral("lbGroup"));
    mMaster = addValue(keyGrid, 2, QStringLiteral("Мастер-клавиша"), QStringLiteral("lbMaster"));
    mNote = addValue(keyGrid, 3, QStringLiteral("Примечание"), QStringLiteral("lbNote"));
    mMark = addValue(keyGrid, 4, QStringLiteral("Закладка"), QStringLiteral("lbMark"));

    mLevelPanel = new QWidget(this);
    mLevelPanel->setObjectName(QStringLiteral("pnLevels"));
    auto* levelGrid = new QGridLayout(mLevelPanel);
    levelGrid->setContentsMargins(0, 0, 0, 0);
    levelGrid->setColumnStretch(1, 1);
    levelGrid->setVerticalSpacing(1);
    int row = 0;
    // Each level gets a bold title row followed by five value rows, so level n starts at grid row
    // 6n (level 1 at row 6).
    for (int level = 0; level < kLevelCount; ++level) {
        auto* title = new QLabel(QStringLiteral("Уровень %1").arg(level), mLevelPanel);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        levelGrid->addWidget(title, row++, 0, 1, 2);
        LevelLabels& labels = mLevels[std::size_t(level)];
        // The object names carry the level number, for example lbPress0 and lbRelease0 for level
        // 0.
        labels.Press = addValue(levelGrid, row++, QStringLiteral("Нажатие"), QStringLiteral("lbPress%1").arg(level));
        labels.Release = addValue(levelGrid, row++, QStringLiteral("Отжатие"), QStringLiteral("lbRelease%1").arg(level));
        labels.Note =
            addValue(levelGrid, row++, QStringLiteral("Примечание уровня"), QStringLiteral("lbLevelNote%1").arg(level));
        labels.Repeat = addValue(levelGrid, row++, QStringLiteral("Автоповтор"), QStringLiteral("lbRepeat%1").arg(level));
        labels.Click = addValue(levelGrid, row++, QStringLiteral("Клик"), QStringLiteral("lbClick%1").arg(level));
    }

    mExtKeys = new QCheckBox(QStringLiteral("Показывать наименования управляющих клавиш"), this);
    mExtKeys->setObjectName(QStringLiteral("cbExtKeys"));
    // The box must not make the window wider than the user wants it.
    mExtKeys->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Any change of the box, whether by the user or through SetExtKeys, redraws the shown key with
    // or without the names of control keys.
    connect(mExtKeys, &QCheckBox::toggled, this, &TfmCellInfo::refresh);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(keyGrid);
    layout->addWidget(mLevelPanel);
    layout->addStretch(1);
    layout->addWidget(mExtKeys);

    // The height is the one of the full window; only the width is the user's.
    setFixedHeight(sizeHint().height());
    // kMinWidth also sets the lowest value for the width read from the settings and for the width
    // saved.
    setMinimumWidth(kMinWidth);
    // This comes after the layout is built and the height is fixed: defaultWidth measures the
    // level labels, and restorePlace's resize keeps the current height.
    restorePlace();
    // Starts with no key shown, which also hides the level panel.
    ShowEmpty();
}

TfmCellInfo::~TfmCellInfo()
{
    savePlace();
}

QLabel* TfmCellInfo::addValue(QGridLayout* grid, int row, const QString& caption, const QString& name)
{
    // The level grid has the level panel as its parent widget, so its labels go there. The key
    // grid has no parent widget yet while it is filled (it is added to the window's layout later),
    // so its labels belong to the window.
    QWidget* owner = grid->parentWidget() != nullptr ? grid->parentWidget() : this;
    auto* label = new QLabel(caption, owner);
    auto* value = new QLabel(owner);
    value->setObjectName(name);
    // Long texts are cut at the window's edge instead of widening it.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Plain text, so a note or code text is never read as markup.
    value->setTextFormat(Qt::PlainText);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

int TfmCellInfo::defaultWidth() const
{
    // The widest caption, the spacing and the longest text a level line shows; the names box's caption.
    int caption = 0;
    // Captions are the labels without an object name. The value labels are all named in addValue,
    // while the level titles are unnamed and so are measured too.
    for (QLabel* label : mLevelPanel->findChildren<QLabel*>())
        if (label->objectName().isEmpty())
            caption = std::max(caption, label->sizeHint().width());
    const auto* levels = static_cast<QGridLayout*>(mLevelPanel->layout());
    const int text = mLevels[0].Press->fontMetrics().horizontalAdvance(QString::fromUtf8(kUnprintable));
    const QMargins margins = layout()->contentsMargins();
    // horizontalSpacing may return -1 when no spacing can be resolved; that case counts as zero.
    const int spacing = std::max(0, levels->horizontalSpacing());
    // A few pixels to spare, as a label keeps a little room of its own around the text.
    const int level = caption + spacing + text + 2 * mLevels[0].Press->margin() + 8;
    // For example, captions 120, spacing 6, marker 40 and no label margin give 174, and 186 with
    // margins of 6 and 6. In that case the 300 default wins, unless the box's caption plus 12 is
    // wider.
    return std::max({kDefaultWidth, level + margins.left() + margins.right(),
                     mExtKeys->sizeHint().width() + margins.left() + margins.right()});
}

void TfmCellInfo::restorePlace()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kGroup));
    bool leftOk = false;
    bool topOk = false;
    bool widthOk = false;
    // Passing a flag to toInt tells a missing or non-numeric value apart from a stored zero.
    const int left = settings.value(QStringLiteral("Left")).toInt(&leftOk);
    const int top = settings.value(QStringLiteral("Top")).toInt(&topOk);
    int width = settings.value(QStringLiteral("Width")).toInt(&widthOk);
    const QVariant extKeys = settings.value(QStringLiteral("ExtKeys"));
    settings.endGroup();
    // At first the window is wide enough for every line it shows, in the installed font.
    if (!widthOk)
        width = defaultWidth();
    // A stored width below the minimum, such as 0, is raised to kMinWidth.
    width = std::max(width, kMinWidth);
    resize(width, height());
    // Without a place, or with one on a screen that is no longer there, the place is chosen when the
    // window first shows, beside the program's window.
    mPlaced = leftOk && topOk && TWindowPlace::Visible(QPoint(left, top));
    if (mPlaced)
        move(left, top);
    // A missing ExtKeys value leaves the box unchecked.
    mExtKeys->setChecked(extKeys.isValid() && extKeys.toBool());
}

void TfmCellInfo::showEvent(QShowEvent* event)
{
    // Only the first show without a usable restored place picks a spot; later shows keep wherever
    // the window was moved.
    if (!mPlaced) {
        // Where it covers none of the layout's cells when the screen has room: layouts start top-left.
        move(TWindowPlace::BesideOwner(*this));
        mPlaced = true;
    }
    QWidget::showEvent(event);
}

void TfmCellInfo::savePlace() const
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kGroup));
    settings.setValue(QStringLiteral("Left"), pos().x());
    settings.setValue(QStringLiteral("Top"), pos().y());
    // The saved width is never below kMinWidth, so the next start reads a usable value.
    settings.setValue(QStringLiteral("Width"), std::max(width(), kMinWidth));
    settings.setValue(QStringLiteral("ExtKeys"), mExtKeys->isChecked());
    settings.endGroup();
}

bool TfmCellInfo::ExtKeys() const
{
    return mExtKeys->isChecked();
}

void TfmCellInfo::SetExtKeys(bool on)
{
    mExtKeys->setChecked(on);
}

QString TfmCellInfo::CodesText(const CodeString& codes, int language, bool extKeys)
{
    // The codes become CP1251 text through CodesToTextFiltered, given kMaxCodeLength, the layout's
    // language and extKeys, and are then converted to Unicode.
    const QString text = fromCp1251(CodesToTextFiltered(codes, kMaxCodeLength, language, extKeys));
    // Codes that give only spaces, or no text at all, show the unprintable marker, so a key with
    // codes never looks empty; empty codes give an empty string.
    if (onlySpaces(text) || (text.isEmpty() && !codes.empty()))
        return QString::fromUtf8(kUnprintable);
    return text;
}

QString TfmCellInfo::NoteText(const Cp1251String& note)
{
    const QString text = fromCp1251(note);
    // The same rule applies to a level note: a non-empty note that converts to nothing or to
    // spaces shows the marker.
    if (onlySpaces(text) || (text.isEmpty() && !note.empty()))
        return QString::fromUtf8(kUnprintable);
    return text;
}

QString TfmCellInfo::ClickText(std::uint8_t click)
{
    if (click == 0)
        return QString();
    // A value of 25 reads as 2,5c: the value divided by ten, a comma, then the last digit. A value
    // of 0 shows nothing.
    return QStringLiteral("%1,%2c").arg(click / 10).arg(click % 10);
}

void TfmCellInfo::ShowCell(const TMacroButton* key, const TCellGroup& group, const Cp1251String& note,
                           const Cp1251String& mark, int language)
{
    // What is shown now is no longer a cell of a layout (ShowDocumentCell says again when it is).
    mDocument = nullptr;
    // The key is copied, so what is shown stays as it was even if the caller's key changes or is
    // destroyed.
    mKey = key != nullptr ? std::optional<TMacroButton>(*key) : std::nullopt;
    mShownGroup = group;
    mShownNote = note;
    mShownMark = mark;
    mLanguage = language;
    refresh();
}

void TfmCellInfo::ShowDocumentCell(const TVM2Document& document, int column, int row)
{
    setWindowTitle(QStringLiteral("Клавиша (%1,%2)").arg(column).arg(row));
    const TCellNote* note = document.GetNote(column, row);
    // A cell with no note record shows an empty note and bookmark.
    ShowCell(document.GetKey(column, row), document.GetGroup(column, row), note ? note->Note : Cp1251String(),
             note ? note->Mark : Cp1251String(), document.Language());
    // This is set after ShowCell, which clears mDocument, so that this cell is the one
    // DocumentChanged follows.
    mDocument = &document;
    mColumn = column;
    mRow = row;
}

void TfmCellInfo::DocumentChanged(const TVM2Document& document)
{
    // Only the document whose cell is shown redraws, and any other document is ignored. The cell
    // is looked up again by column and row, so the window shows whatever key now stands there.
    if (mDocument == &document)
        ShowDocumentCell(document, mColumn, mRow);
}

void TfmCellInfo::ShowEmpty()
{
    // Keeps the last language. Through ShowCell it also stops DocumentChanged from following a
    // cell.
    ShowCell(nullptr, TCellGroup{}, Cp1251String(), Cp1251String(), mLanguage);
}

void TfmCellInfo::refresh()
{
    // The key's note and bookmark are shown as they are, unlike level notes, which can turn into
    // the unprintable marker.
    mNote->setText(fromCp1251(mShownNote));
    mMark->setText(fromCp1251(mShownMark));
    // A group with zero flags counts as no group, and the group and master fields are emptied.
    if (mShownGroup.Flags != 0) {
        const TCellGroup& g = mShownGroup;
        // For example, a group from column 2, row 1 to column 5, row 3 reads (2,1)-(5,3).
        mGroup->setText(QStringLiteral("(%1,%2)-(%3,%4)").arg(g.Left).arg(g.Top).arg(g.Right).arg(g.Bottom));
        mMaster->setText(QStringLiteral("(%1,%2)").arg(g.MasterColumn).arg(g.MasterRow));
    } else {
        mGroup->clear();
        mMaster->clear();
    }
    // With no key, the action field is emptied and the level panel is hidden.
    if (!mKey) {
        mAction->clear();
        mLevelPanel->hide();
        return;
    }
    const TMacroButton& key = *mKey;
    // A function number past the end of the names table shows no action text.
    mAction->setText(key.Func < kKeyFunctionNames.size() ? QString::fromUtf8(kKeyFunctionNames[key.Func]) : QString());
    const bool macro = key.Func == kFuncMacro;
    // Level lines exist only for macro keys; every other function hides the panel.
    mLevelPanel->setVisible(macro);
    if (!macro)
        return;
    const bool extKeys = mExtKeys->isChecked();
    for (std::size_t level = 0; level < mLevels.size(); ++level) {
        const TMacros& data = key.Levels[level];
        LevelLabels& labels = mLevels[level];
        // Codes[0] fills the press line and Codes[1] the release line.
        labels.Press->setText(CodesText(data.Codes[0], mLanguage, extKeys));
        labels.Release->setText(CodesText(data.Codes[1], mLanguage, extKeys));
        labels.Note->setText(NoteText(data.Note));
        // Only a Repeat of exactly 1 shows "да"; any other value shows nothing.
        labels.Repeat->setText(data.Repeat == 1 ? QStringLiteral("да") : QString());
        labels.Click->setText(ClickText(data.Click));
    }
}

} // namespace vm
