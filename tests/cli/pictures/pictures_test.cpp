/*
 * Checks the picture and legends commands of vormatic-cli. Each test builds a layout in memory
 * with TVM2Document and saves it into the fixture's temporary folder. It then runs the tool and
 * inspects the output files. PNG sizes are read from the file header, and SVG output is searched
 * as text. PDFs go through the pdfinfo and pdftotext programs, which must be on PATH. wordCentre
 * turns pdftotext's word boxes into millimetres, so the placement of legends can be compared with
 * the model's key size.
 */
#include "clirunner.h"

#include "core/model/tvm2document.h"

#include <QFile>
#include <QPointF>
#include <QSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

class Pictures : public testing::Test {
protected:
    // Every file lives in mDir, so it is removed with the fixture.
    QString File(const QString& name) const { return mDir.filePath(name); }

    // A layout with a note on every cell of `columns` x `rows` from 1,1 ("K<column>_<row>").
    QString Layout(const QString& name, int columns, int rows, const std::string& password = {})
    {
        // For columns 3 and rows 2, the loops fill K1_1, K1_2, K2_1, K2_2, K3_1 and K3_2.
        vm::TVM2Document document;
        for (int c = 1; c <= columns; ++c)
            for (int r = 1; r <= rows; ++r)
                document.PutNote(c, r, std::make_unique<vm::TCellNote>(vm::TCellNote{
                                           "K" + std::to_string(c) + "_" + std::to_string(r), {}}));
        if (!password.empty())
            document.SetPassword(password);
        const QString path = File(name);
        // EXPECT rather than ASSERT, so the path is returned even when saving fails, and the
        // tool's own error then shows up.
        EXPECT_TRUE(document.SaveToFile(path.toStdString()).IsOk());
        return path;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs a helper program in the plain environment and waits at most 60 s. It records a failure
    // when the exit code is not 0 and returns standard output decoded as UTF-8.
    static QString Tool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir mDir;
};

// Width and height from a PNG's header.
QSize pngSize(const QByteArray& png)
{
    // The header must be at least 24 bytes long. Anything shorter, or without the PNG signature,
    // gives an invalid QSize, which never equals a case's size.
    if (png.size() < 24 || !png.startsWith("\x89PNG"))
        return {};
    // Reads four bytes as a big-endian number. The width is at bytes 16–19 and the height at bytes
    // 20–23; bytes 00 00 00 68 give 104.
    auto be32 = [&](int at) {
        return (uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) | uchar(png[at + 3]);
    };
    return QSize(int(be32(16)), int(be32(20)));
}

TEST_F(Pictures, PictureOfTheUsedCellsOrARectangleAtALevelAndDetail)
{
    const QString layout = Layout(QStringLiteral("shop.vmd"), 3, 2);
    // The sizes are 26 plus 26 per cell at normal detail, or plus 56 per cell at high detail. So 3
    // x 2 cells give 104 x 78 and 194 x 138. The rect 2,1,9,8 spans 8 columns and 8 rows, giving
    // 234 x 234 even though only 3 x 2 cells hold notes.
    struct Case {
        QStringList options;
        QSize size;
    } cases[] = {
        {{}, QSize(26 + 3 * 26, 26 + 2 * 26)},
        {{"--detail", "high"}, QSize(26 + 3 * 56, 26 + 2 * 56)},
        {{"--rect", "2,1,9,8", "--level", "2"}, QSize(26 + 8 * 26, 26 + 8 * 26)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // The same output name is used for every case, so each run overwrites the previous
        // picture.
        const QString out = File(QStringLiteral("shop.png"));
        const CliResult r = runCli(QStringList{"picture", layout, out} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(pngSize(Read(out)), c.size);
    }
    // The extension in capitals still gives SVG output. Its viewBox equals the high-detail PNG
    // size of 194 x 138.
    const QString svg = File(QStringLiteral("shop.SVG"));
    const CliResult r = runCli({"picture", layout, svg, "--detail", "high"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QByteArray text = Read(svg);
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("viewBox=\"0 0 194 138\"")) << text.left(400).toStdString();
}

TEST_F(Pictures, PictureRefusesBadOptionsAndReportsFiles)
{
    // The layout is locked with "secret". Every case but the last gives the right password or
    // none.
    const QString layout = Layout(QStringLiteral("shop.vmd"), 1, 1, "secret");
    const QString out = File(QStringLiteral("out.png"));
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"picture", layout}, 2, "Нужны два файла"},
        {{"picture", layout, out, "--level", "4"}, 2, "Уровень"},
        {{"picture", layout, out, "--detail", "super"}, 2, "Детализация"},
        {{"picture", layout, out, "--rect", "3,1,2,1"}, 2, "Область"},
        {{"picture", layout, out}, 6, "паролем"},
        {{"picture", layout, out, "--password", "wrong"}, 5, ""},
        {{"picture", File("none.vmd"), out}, 4, "Ошибка чтения из файла"},
        {{"picture", layout, File("no-such-folder/out.png"), "--password", "secret"}, 8, "Ошибка записи в файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // None of the refused runs created out.png, because the write-error case targets a path in a
    // folder that does not exist.
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(runCli({"picture", layout, out, "--password", "secret"}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(out));
}

TEST_F(Pictures, LegendsOfAModelOnA4UprightOrAcrossWithTheKeyTexts)
{
    struct Case {
        const char* model;
        int columns, rows;
        const char* pageSize;
    } cases[] = {
        {"64", 8, 8, "595 x 842 pts (A4)"},    // 8 x 15 mm fits upright
        {"176", 22, 8, "842 x 595 pts (A4)"},  // 22 x 12 mm needs the page across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const QString layout = Layout(QStringLiteral("kp%1.vmd").arg(c.model), c.columns, c.rows);
        const QString pdf = File(QStringLiteral("kp%1.pdf").arg(c.model));
        // Uses the build's real model list, so models 64 and 176 have their shipped key sizes.
        const CliResult r = runCli({"legends", layout, pdf, "--model", c.model, "--program-dir", VM_BIN_DIR});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const QString info = Tool(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo pads "Pages:" with spaces, so the regular expression allows any number of them
        // before the 1.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QLatin1String(c.pageSize))) << info.toStdString();
        const QString text = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (int col = 1; col <= c.columns; ++col)
            for (int row = 1; row <= c.rows; ++row)
                EXPECT_TRUE(text.contains(QStringLiteral("K%1_%2").arg(col).arg(row))) << col << "," << row;
    }
}

// Where pdftotext finds a word: the centre of its box, in millimetres from the page's top-left.
QPointF wordCentre(const QString& bboxHtml, const QString& word)
{
    // Matches the word-box attributes that pdftotext -bbox writes, for the word given. The centre
    // is the mean of the minimum and maximum, converted from points to millimetres. A missing word
    // gives (-1, -1), which fails every later EXPECT_NEAR.
    const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                               "yMax=\"([0-9.]+)\">%1<").arg(word));
    const QRegularExpressionMatch m = re.match(bboxHtml);
    if (!m.hasMatch())
        return QPointF(-1, -1);
    return QPointF((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2 / kPointsPerMm,
                   (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2 / kPointsPerMm);
}

TEST_F(Pictures, LegendsStandAtTheModelsKeySizeOrTheDefaultWithoutOne)
{
    const QString layout = Layout(QStringLiteral("two.vmd"), 2, 1);
    struct Case {
        const char* keySizeLine;
        double keyMm;
    } cases[] = {{"KeySize=20x20\n", 20}, {"", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keySizeLine);
        QTemporaryDir folder;
        QFile list(folder.filePath(QStringLiteral("DEVICES.TYP")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The model list gives model 2 as two columns by one row, in the temporary folder passed
        // with --program-dir.
        list.write(QByteArray("[2]\nTitle=Two\nNumeration=0\nKeyCount=2\nColumns=2\nRows=1\nSize=2048\nCheckType=0\n"
                              "TranslateFile=T2.TAB\n") + c.keySizeLine);
        list.close();
        const QString pdf = File(QStringLiteral("two.pdf"));
        const CliResult r = runCli({"legends", layout, pdf, "--model", "2", "--program-dir", folder.path()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const QString boxes = Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // 10 mm margin, 7 mm of caption; each text centred in its legend.
        const QPointF first = wordCentre(boxes, QStringLiteral("K1_1"));
        const QPointF second = wordCentre(boxes, QStringLiteral("K2_1"));
        // For 20 mm keys the expected centres are x = 20 and 40 mm and y = 27 mm. For the 14 mm
        // default they are x = 17 and 31 mm and y = 24 mm.
        EXPECT_NEAR(first.x(), 10 + c.keyMm / 2, 0.5);
        EXPECT_NEAR(second.x(), 10 + c.keyMm * 1.5, 0.5);
        EXPECT_NEAR(first.y(), 17 + c.keyMm / 2, 1.0);
    }
}

TEST_F(Pictures, LegendsChooseLevelsAndRefuseBadOptions)
{
    vm::TVM2Document document;
    // One macro key with notes on levels 0 and 2 only. The level chosen decides which note is
    // printed.
    auto key = std::make_unique<vm::TMacroButton>();
    key->Func = vm::kFuncMacro;
    key->Levels[0].Note = "Milk";
    key->Levels[2].Note = "Tea";
    document.PutKey(1, 1, std::move(key));
    const QString layout = File(QStringLiteral("levels.vmd"));
    ASSERT_TRUE(document.SaveToFile(layout.toStdString()).IsOk());
    const QString pdf = File(QStringLiteral("levels.pdf"));

    // --levels 2 prints only the level 2 note. Without the option, only level 0 is printed.
    ASSERT_EQ(runCli({"legends", layout, pdf, "--levels", "2"}).exitCode, 0);
    QString text = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Tea")));
    EXPECT_FALSE(text.contains(QStringLiteral("Milk")));
    ASSERT_EQ(runCli({"legends", layout, pdf}).exitCode, 0);
    text = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Milk")));
    EXPECT_FALSE(text.contains(QStringLiteral("Tea")));

    // Each of these is a usage error with exit 2: the level list 0,5, font size 3, and a missing
    // output file.
    for (const QStringList& args : {QStringList{"legends", layout, pdf, "--levels", "0,5"},
                                    QStringList{"legends", layout, pdf, "--font-size", "3"},
                                    QStringList{"legends", layout}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(runCli(args).exitCode, 2);
    }
    // A model not in the list is a different fault, with exit 1 and a message naming the model.
    const CliResult unknown = runCli({"legends", layout, pdf, "--model", "999", "--program-dir", VM_BIN_DIR});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("Модель 999 не описана"), std::string::npos) << unknown.err;
}

} // namespace
