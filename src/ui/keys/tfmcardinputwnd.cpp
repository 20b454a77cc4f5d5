/*
 * Input window for the layout's magnetic card record. It reuses TfmInputWnd with the four levels
 * standing for tracks 1..4, and adds a checkbox per track plus start/stop and LRC options. The
 * option flags are written into every level's Click byte on Store and read back from level 0 on
 * Load. Follow commits edits to the previously followed grid's document before loading the new
 * one, and Commit writes only when a track or an editor was changed. The window position is
 * restored on construction and saved on destruction.
 */
#include "ui/keys/tfmcardinputwnd.h"

#include "core/model/tvm2document.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tportedit.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

namespace vm {

namespace {

constexpr const char* kPositionGroup = "Windows/Card window";
// These are bits of the Click byte, which this window uses for the card options instead of a click
// duration.
constexpr std::uint8_t kStopSymbolsFlag = 0x01;
constexpr std::uint8_t kLrcFlag = 0x02;

} // namespace

TfmCardInputWnd::TfmCardInputWnd(QWidget* parent)
    : TfmInputWnd(0, {QStringLiteral("Header"), QStringLiteral("Terminator"), QStringLiteral("Примечание")}, parent)
{
    setObjectName(QStringLiteral("fmCardInputWnd"));
    setWindowTitle(QStringLiteral("Считыватель магнитных карт"));
    // The four levels of the card record are the card's tracks 1..4.
    for (int level = 0; level < kLevelCount; ++level)
        RowLabel(level)->setText(QString::number(level + 1));
    // A card reader has no click.
    if (QAction* beep = Action(QStringLiteral("acBeep")))
        beep->setVisible(false);

    for (int track = 1; track <= kLevelCount; ++track) {
        auto* box = new QCheckBox(QStringLiteral("дорожка &%1").arg(track), this);
        box->setObjectName(QStringLiteral("cbTrack%1").arg(track));
        box->setProperty("tag", 20 + track);
        // A user click on a track is recorded and enables or disables that track's editors at
        // once.
        connect(box, &QCheckBox::clicked, this, [this] {
            mTracksChanged = true;
            applyTracks();
        });
        mTracks[Index(track - 1)] = box;
    }
    mStopSymbols = new QCheckBox(QStringLiteral("выводить &старт-стоп символы"), this);
    mStopSymbols->setObjectName(QStringLiteral("cbStopSymbols"));
    mStopSymbols->setProperty("tag", 17);
    mLrc = new QCheckBox(QStringLiteral("выводить &LRC"), this);
    mLrc->setObjectName(QStringLiteral("cbLRC"));
    mLrc->setProperty("tag", 18);
    connect(mStopSymbols, &QCheckBox::clicked, this, [this] {
        applyStopSymbols();
        TagChanged();
    });
    connect(mLrc, &QCheckBox::clicked, this, &TfmCardInputWnd::TagChanged);

    OrderTabs({mTracks.begin(), mTracks.end()}, {}, {mStopSymbols, mLrc});
    setFixedSize(430, 250);
    mPages->setGeometry(24, 34, width() - 32, 172);
    // Applied once at construction so that LRC starts disabled while start/stop is unchecked.
    applyStopSymbols();
    RestorePosition();
}

TfmCardInputWnd::~TfmCardInputWnd()
{
    SavePosition();
}

void TfmCardInputWnd::LayoutRows()
{
    TfmInputWnd::LayoutRows();
    // With the fixed width of 430, each track box is (430-32)/4 = 99 pixels wide.
    const int trackWidth = (width() - 32) / kLevelCount;
    for (int track = 0; track < kLevelCount; ++track)
        if (mTracks[Index(track)])
            mTracks[Index(track)]->setGeometry(24 + track * trackWidth, 8, trackWidth, 20);
    const int bottom = mPages->geometry().bottom() + 8;
    // The guards allow this to run before the option boxes exist.
    if (mStopSymbols)
        mStopSymbols->setGeometry(24, bottom, 230, 20);
    if (mLrc)
        mLrc->setGeometry(262, bottom, width() - 270, 20);
}

// Bit n stands for track n+1, so mask 0x05 checks tracks 1 and 3. The changed flag is cleared
// because loading a mask is not a user edit.
void TfmCardInputWnd::SetTracks(std::uint8_t mask)
{
    for (int track = 0; track < kLevelCount; ++track)
        mTracks[Index(track)]->setChecked((mask & (1u << track)) != 0);
    mTracksChanged = false;
    applyTracks();
}

std::uint8_t TfmCardInputWnd::Tracks() const
{
    std::uint8_t mask = 0;
    for (int track = 0; track < kLevelCount; ++track)
        if (mTracks[Index(track)]->isChecked())
            mask |= static_cast<std::uint8_t>(1u << track);
    return mask;
}

void TfmCardInputWnd::applyTracks()
{
    for (int track = 0; track < kLevelCount; ++track) {
        const bool read = mTracks[Index(track)]->isChecked();
        // Only the first two editors of an unread track are disabled; its third stays usable.
        Editor(track, 0)->setEnabled(read);
        Editor(track, 1)->setEnabled(read);
    }
}

void TfmCardInputWnd::applyStopSymbols()
{
    // LRC is passed on only together with the start and stop symbols.
    mLrc->setEnabled(mStopSymbols->isChecked());
    // Unchecking start/stop also unchecks LRC, so Store never writes the LRC bit without the
    // start/stop bit.
    if (!mLrc->isEnabled())
        mLrc->setChecked(false);
}

void TfmCardInputWnd::Load(const TMacroButton& card)
{
    TfmInputWnd::Load(card);
    const std::uint8_t flags = card.Levels[0].Click;
    mStopSymbols->setChecked((flags & kStopSymbolsFlag) != 0);
    mLrc->setChecked((flags & kLrcFlag) != 0);
    applyStopSymbols();
}

TMacroButton TfmCardInputWnd::Store()
{
    TMacroButton card = TfmInputWnd::Store();
    // Func is forced to kFuncNone whatever the editors hold.
    card.Func = kFuncNone;
    const std::uint8_t flags = static_cast<std::uint8_t>((mStopSymbols->isChecked() ? kStopSymbolsFlag : 0)
                                                         | (mLrc->isChecked() ? kLrcFlag : 0));
    for (TMacros& track : card.Levels)
        track.Click = flags;
    return card;
}

void TfmCardInputWnd::Commit()
{
    if (!mGrid || mGrid->Document() == nullptr)
        return;
    const TMacroButton card = Store();
    // mChanged holds one entry per editor, and any nonzero entry means that editor was touched.
    const bool changed =
        mTracksChanged || std::any_of(mChanged.begin(), mChanged.end(), [](std::uint8_t c) { return c != 0; });
    if (!changed)
        return; // left untouched: the layout keeps its record and its Modified flag
    TVM2Document& document = *mGrid->Document();
    // The document marks itself modified only when the record or the tracks really differ.
    document.SetCard(card);
    document.SetCardTracks(Tracks());
    ClearChanged();
    mTracksChanged = false;
}

void TfmCardInputWnd::Follow(TVM2Grid* grid)
{
    // Pending edits go to the grid followed so far before mGrid is switched.
    Commit();
    mGrid = grid;
    if (grid == nullptr || grid->Document() == nullptr)
        return;
    const TVM2Document& document = *grid->Document();
    SetEditorLayout(document.Language(), document.LockCorrection());
    SetTracks(document.CardTracks());
    Load(document.Card());
    // Cleared after Load so that filling the editors does not look like a user change.
    ClearChanged();
}

void TfmCardInputWnd::RestorePosition()
{
    RestorePositionFrom(kPositionGroup);
}

void TfmCardInputWnd::SavePosition() const
{
    SavePositionTo(kPositionGroup);
}

} // namespace vm
