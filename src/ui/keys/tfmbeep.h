#pragma once

// The click dialog: the click duration of each level, 0..6 tenths of a second.
#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QSlider;

namespace vm {

class TfmBeep : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxClick = 6;

    explicit TfmBeep(QWidget* parent = nullptr);

    // Presets the bars; rows of levels from `levels` on are hidden.
    void SetClicks(const std::array<std::uint8_t, 4>& clicks, int levels = 4);
    // The bars' values; a level whose bar the user did not move keeps its preset value, also one
    // beyond the bar's end.
    std::array<std::uint8_t, 4> Clicks() const;

    QSlider* Bar(int level) const { return mBars[static_cast<std::size_t>(level)]; }
    QLabel* ValueLabel(int level) const { return mValues[static_cast<std::size_t>(level)]; }

private:
    std::array<QSlider*, 4> mBars{};
    std::array<QLabel*, 4> mValues{};
    std::array<QLabel*, 4> mNames{};
    std::array<std::uint8_t, 4> mPreset{};
    std::array<bool, 4> mMoved{};
};

} // namespace vm
