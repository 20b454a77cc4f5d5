#include "ui/shell/tsystemchoosers.h"

#include <QStringList>

#include <gtest/gtest.h>

// The program writes its filters as "description|mask|..."; the file dialog
// wants one name filter per pair with the masks in parentheses.
TEST(SystemChoosers, FilterPairsBecomeNameFilters)
{
    struct Case {
        const char* filter;
        QStringList nameFilters;
    };
    const Case cases[] = {
        {"Файл аудио (*.wav)|*.wav", {"Файл аудио (*.wav)"}},
        {"Раскладки|*.vmd|Все файлы|*.*", {"Раскладки (*.vmd)", "Все файлы (*.*)"}},
        {"Раскладки|*.vmd;*.vmo", {"Раскладки (*.vmd *.vmo)"}},
        {"Без маски", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vm::TSystemChoosers::NameFilters(QString::fromUtf8(c.filter)), c.nameFilters) << c.filter;
}
