// Protocols with long serial numbers, a long designation, a long information line and more
// points than a page holds, printed by LibreOffice to PDF and read back with poppler's tools:
// every text shows whole, missing values sit where numbers do, the pages keep each point's rows
// together under the heading row and carry their numbers, and the text keeps its size. A line
// taller than a row prints whole, the date stays level with a wrapped verifier's first line and
// the closing lines never make a page of their own.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include "generated_protocol.h"
#include "office_conversion.h"
#include "protocol_harness.h"

namespace workstation::testing {
namespace {

const QString kInfo = QStringLiteral(
    "Поверка проведена по методике МП 2411-0145-2024 в лаборатории термометрии после ремонта; условия поверки "
    "соответствуют требованиям, отклонений при измерениях не обнаружено, повторная поверка через год");
const QString kDesignation = QStringLiteral("ТСП-9418-01-Exd-IIC-T6 взрывозащищённый с кабелем 5 м");
const QString kStars = QStringLiteral("**********");
const QString kVerifier = QStringLiteral("Ибрагимов-Константинопольский Александр Вячеславович (инженер)");
const QString kInstallation = QStringLiteral(
    "Установка поверочная УПТ-3 рег. № 71234-18 с термостатом ТПП-1 № 0457, мультиметром 3458 № 2823 и "
    "коммутатором К-16 № 45 (св-во)");

// About 6,500 characters, more than the tallest row shows: numbered words, each its own.
QString longestLine()
{
    QString line;
    for (int word = 1; line.size() < 6500; ++word)
        line += QStringLiteral("слово%1 ").arg(word);
    return line.trimmed();
}

// So many information lines that the resistance protocol's closing lines reach the first page's end.
QString linesToThePageEnd()
{
    constexpr int kLines = 34;
    QString info = QStringLiteral("|");
    for (int i = 1; i <= kLines; ++i)
        info += QStringLiteral("строка %1|").arg(i);
    return info;
}

QString serialOf(int k)
{
    return QStringLiteral("2024-0117-ПР-00012345%1").arg(6 + k);
}

// Transducers whose serial numbers differ only in their last figure.
std::vector<Transducer> transducers(int count, int sensorType, int nshIndex, const QString& tmax,
                                    const std::vector<long double>& values)
{
    std::vector<Transducer> list;
    for (int k = 0; k < count; ++k) {
        Transducer t = pt100(k, serialOf(k), 0.01L * k);
        if (k == 0) t.designation = kDesignation;
        if (sensorType != SensorRtd4Wire) {
            t.sensorType = sensorType;
            t.nshIndex = nshIndex;
            t.tmin = QStringLiteral("0");
            t.tmax = tmax;
            t.values = values;
        }
        list.push_back(t);
    }
    return list;
}

struct Printed {
    QString name;
    Verification verification;
    std::optional<report::KtprHandOver> ktpr;
    bool longLines = false;  // the verifier's name and the installation line run past the page
};

// Each kind with long texts, with the same transducers but no information line, and with long
// verifier and installation lines instead.
std::vector<Printed> printedProtocols()
{
    std::vector<Transducer> thermometers = transducers(4, SensorRtd4Wire, 14, {}, {});
    thermometers[1].values[1] = 9999.0L;
    const auto thermocouples = transducers(4, SensorThermocouple, 0, QStringLiteral("1000"), steps(24, 4.096L, 0.2L));
    const auto currents = transducers(4, SensorCurrent, 1, QStringLiteral("100"), {4.0L, 12.0L, 20.0L});
    std::vector<long double> trefs = steps(24, 100.0L, 10.0L);
    trefs[3] = 9999.0L;
    report::KtprHandOver table;
    table.tx = {20.0L, 40.0L, 60.0L};
    table.dT = {10.0L, 10.0L, 10.0L};
    table.deviation = {0.5L, 0.5L, 0.5L};
    const QString info = QStringLiteral("|") + kInfo + QStringLiteral("|");
    const std::vector<Transducer> pair{thermometers[0], thermometers[2]};
    return {{QStringLiteral("resistance"), {{0, 100}, thermometers, false, info}, std::nullopt},
            {QStringLiteral("thermocouple"), {trefs, thermocouples, false, info}, std::nullopt},
            {QStringLiteral("current"), {{0, 50, 100}, currents, false, info}, std::nullopt},
            {QStringLiteral("ktpr"), {{0, 100}, pair, true, info}, table},
            {QStringLiteral("resistance-plain"), {{0, 100}, thermometers}, std::nullopt},
            {QStringLiteral("thermocouple-plain"), {trefs, thermocouples}, std::nullopt},
            {QStringLiteral("current-plain"), {{0, 50, 100}, currents}, std::nullopt},
            {QStringLiteral("ktpr-plain"), {{0, 100}, pair, true}, table},
            {QStringLiteral("resistance-long-lines"), {{0, 100}, thermometers}, std::nullopt, true},
            {QStringLiteral("thermocouple-long-lines"), {trefs, thermocouples}, std::nullopt, true},
            {QStringLiteral("current-long-lines"), {{0, 50, 100}, currents}, std::nullopt, true},
            {QStringLiteral("ktpr-long-lines"), {{0, 100}, pair, true}, table, true},
            {QStringLiteral("resistance-longest-line"),
             {{0, 100}, thermometers, false, QStringLiteral("|") + longestLine() + QStringLiteral("|")},
             std::nullopt},
            {QStringLiteral("resistance-closing-at-page-end"),
             {{0, 100}, thermometers, false, linesToThePageEnd()},
             std::nullopt}};
}

// Every protocol printed once for all the tests.
class PrintedProtocolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        work_ = new QTemporaryDir;
        pdfs_ = new std::map<QString, PdfRead>;
        ProtocolHarness harness;
        const report::ProtocolHeader usual = harness.headers.texts;
        QStringList inputs;
        for (const Printed& p : printedProtocols()) {
            harness.ktprDialog.answer = p.ktpr;
            harness.headers.texts = usual;
            if (p.longLines) {
                harness.headers.texts.verifier = kVerifier;
                harness.headers.texts.installation = kInstallation;
            }
            if (!keep(harness, p.name, p.verification, inputs)) return;
        }
        for (const NamedProtocol& named : namedProtocols()) {
            const GeneratedInput generated = inputOf(named.protocol);
            generated.setUp(harness);
            if (!keep(harness, QString::fromLatin1(named.name), generated.verification, inputs)) return;
        }
        const QString out = work_->filePath(QStringLiteral("pdf"));
        failure_ = convertWithOffice(inputs, QStringLiteral("pdf"), work_->path(), out);
        for (const QString& input : inputs) {
            const QString name = QFileInfo(input).completeBaseName();
            (*pdfs_)[name] = readPdf(out + QLatin1Char('/') + name + QStringLiteral(".pdf"), work_->path());
        }
    }

    // The protocol saved among the inputs as the name's workbook; where none is written, the
    // failure of the suite.
    static bool keep(ProtocolHarness& harness, const QString& name, const Verification& verification,
                     QStringList& inputs)
    {
        const QString saved = harness.run(makeRequest(verification));
        const QString input = work_->filePath(name + QStringLiteral(".xlsx"));
        if (saved.isEmpty() || !QFile::copy(saved, input)) {
            failure_ = QStringLiteral("no protocol ") + name;
            return false;
        }
        inputs.append(input);
        return true;
    }

    static void TearDownTestSuite()
    {
        delete pdfs_;
        delete work_;
    }

    void SetUp() override { ASSERT_TRUE(failure_.isEmpty()) << failure_.toStdString(); }

    static const std::vector<PdfPage>& pages(const QString& name)
    {
        const PdfRead& read = (*pdfs_)[name];
        EXPECT_TRUE(read.error.isEmpty()) << name.toStdString() << ": " << read.error.toStdString();
        return read.pages;
    }

    static inline QTemporaryDir* work_ = nullptr;
    static inline std::map<QString, PdfRead>* pdfs_ = nullptr;
    static inline QString failure_;
};

QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

bool sameLine(const QRectF& a, const QRectF& b)
{
    return std::abs(a.top() - b.top()) < 1.0;
}

// Whether `next` continues a text after `word`: the next word on its line, or a word of the next
// line under the part of the line that the text has taken so far.
bool continues(const QRectF& line, const QRectF& word, const QRectF& next)
{
    if (sameLine(word, next)) return next.left() >= word.right() && next.left() - word.right() < 0.4 * word.height();
    const bool below = next.top() > word.top() && next.top() - word.bottom() < 0.5 * word.height();
    return below && next.left() < line.right() && next.right() > line.left();
}

// The text read word by word, its lines wrapped within its cell as the page shows them.
bool readsFrom(const PdfPage& page, std::size_t at, const QString& rest, QRectF line)
{
    const PdfWord& word = page.words[at];
    const QString part = withoutBlanks(word.text);
    if (!rest.startsWith(part)) return false;
    if (rest.size() == part.size()) return true;
    line = sameLine(line, word.box) ? line.united(word.box) : word.box;
    for (std::size_t next = 0; next < page.words.size(); ++next) {
        if (continues(line, word.box, page.words[next].box) && readsFrom(page, next, rest.mid(part.size()), line)) {
            return true;
        }
    }
    return false;
}

bool showsWhole(const std::vector<PdfPage>& pages, const QString& text)
{
    for (const PdfPage& page : pages) {
        for (std::size_t at = 0; at < page.words.size(); ++at) {
            if (readsFrom(page, at, withoutBlanks(text), page.words[at].box)) return true;
        }
    }
    return false;
}

// Words whose first or last glyph the page does not show: text cut at a cell's edge.
QStringList clippedWords(const std::vector<PdfPage>& pages)
{
    QStringList clipped;
    for (const PdfPage& page : pages) {
        for (const PdfWord& word : page.words) {
            const QRectF& box = word.box;
            const double edge = std::min(2.0, box.width() / 2);
            const double top = box.top() + 0.15 * box.height();
            const double bottom = box.bottom() - 0.15 * box.height();
            const QRectF first(QPointF(box.left(), top), QPointF(box.left() + edge, bottom));
            const QRectF last(QPointF(box.right() - edge, top), QPointF(box.right(), bottom));
            if (!page.inked(first) || !page.inked(last)) clipped.append(word.text);
        }
    }
    return clipped;
}

TEST_F(PrintedProtocolTest, EveryTextShowsWhole)
{
    QStringList headings{QStringLiteral("Образцовый термометр"), kInfo};
    for (int k = 0; k < 4; ++k)
        headings.append(QStringLiteral("Зав. №") + serialOf(k));
    const std::vector<std::pair<QString, QStringList>> cases{
        {QStringLiteral("resistance"), headings},
        {QStringLiteral("thermocouple"), headings},
        {QStringLiteral("current"), headings},
        {QStringLiteral("ktpr"),
         {QStringLiteral("Образцовый термометр"), kInfo, QStringLiteral("Зав. №") + serialOf(0),
          QStringLiteral("Зав. №") + serialOf(2)}}};
    for (const auto& [name, texts] : cases) {
        SCOPED_TRACE(name.toStdString());
        const auto& printed = pages(name);
        for (const QString& text : texts + QStringList{kDesignation, serialOf(0), serialOf(2)})
            EXPECT_TRUE(showsWhole(printed, text)) << text.toStdString();
        EXPECT_EQ(clippedWords(printed), QStringList{});
    }
}

// The box of the first word that is exactly this text, on the line of a word that starts with
// `rowLabel`, or anywhere when the label is empty.
std::optional<QRectF> wordOnRow(const std::vector<PdfPage>& pages, const QString& rowLabel, const QString& text)
{
    for (const PdfPage& page : pages) {
        for (const PdfWord& label : page.words) {
            if (!label.text.startsWith(rowLabel)) continue;
            for (const PdfWord& word : page.words) {
                if (word.text == text && sameLine(word.box, label.box)) return word.box;
            }
        }
    }
    return std::nullopt;
}

TEST_F(PrintedProtocolTest, MissingValuesSitWhereTheNumbersDo)
{
    struct Case {
        QString protocol;
        QString starsRow;   // the label of the row with "**********"
        QString numberRow;  // and of a row whose number is in the same column
        QString number;
    };
    // The second thermometer has no value at 100 °C; the thermocouples' fourth point has no
    // reference temperature.
    const std::vector<Case> cases{{QStringLiteral("resistance"), QStringLiteral("W100"),
                                   QStringLiteral("Сопротивление"), QStringLiteral("100.0100000")},
                                  {QStringLiteral("thermocouple"), QStringLiteral("Температура"),
                                   QStringLiteral("Температура"), QStringLiteral("100.0000000")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol.toStdString());
        const auto& printed = pages(c.protocol);
        const auto number = wordOnRow(printed, c.numberRow, c.number);
        ASSERT_TRUE(number);
        std::optional<QRectF> stars;
        for (const PdfPage& page : printed) {
            for (const PdfWord& word : page.words) {
                if (word.text == kStars && word.box.left() < number->right() && word.box.right() > number->left() &&
                    wordOnRow({page}, c.starsRow, kStars))
                    stars = stars ? stars : word.box;
            }
        }
        ASSERT_TRUE(stars);
        EXPECT_NEAR(stars->right(), number->right(), 1.0);
        for (const PdfPage& page : printed) {
            for (const PdfWord& word : page.words)
                EXPECT_FALSE(word.text.contains(kStars) && word.text != kStars) << word.text.toStdString();
        }
    }
}

// The lines of a page's text that start with the label, blanks before it aside.
int linesStartingWith(const PdfPage& page, const QString& label)
{
    int count = 0;
    for (const QString& line : page.text.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(label)) ++count;
    }
    return count;
}

TEST_F(PrintedProtocolTest, PagesKeepEachPointWholeUnderTheHeadingRow)
{
    const auto& printed = pages(QStringLiteral("thermocouple"));
    ASSERT_EQ(printed.size(), 2u);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const PdfPage& page = printed[i];
        const int blocks = linesStartingWith(page, QStringLiteral("Температура, °C"));
        EXPECT_GT(blocks, 0);
        for (const char* label : {"ТЭДС, мВ", "Отклонение, °C", "Допуск, °C"})
            EXPECT_EQ(linesStartingWith(page, QString::fromUtf8(label)), blocks) << label;
        EXPECT_TRUE(showsWhole({page}, QStringLiteral("Образцовый термометр")));
        EXPECT_TRUE(showsWhole({page}, QStringLiteral("Параметр")));
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(showsWhole({page}, QStringLiteral("Зав. №") + serialOf(k)));
        EXPECT_TRUE(showsWhole({page}, QStringLiteral("Лист %1 из 2").arg(i + 1)));
    }
}

// The width of the word "Параметр" of the heading row: the scale the page prints at.
double headingWordWidth(const std::vector<PdfPage>& printed)
{
    const auto word = wordOnRow(printed, QStringLiteral("Параметр"), QStringLiteral("Параметр"));
    return word ? word->width() : 0.0;
}

TEST_F(PrintedProtocolTest, LongInformationKeepsTheTextSize)
{
    for (const char* kind : {"resistance", "thermocouple", "current", "ktpr"}) {
        SCOPED_TRACE(kind);
        const QString name = QString::fromLatin1(kind);
        const auto& printed = pages(name);
        const auto& plain = pages(name + QStringLiteral("-plain"));
        ASSERT_FALSE(printed.empty());
        ASSERT_GT(headingWordWidth(plain), 0.0);
        EXPECT_NEAR(headingWordWidth(printed), headingWordWidth(plain), 0.01 * headingWordWidth(plain));
        EXPECT_EQ(printed.size(), plain.size());
        for (const PdfPage& page : printed)
            EXPECT_LT(page.size.width(), page.size.height());
    }
}

TEST_F(PrintedProtocolTest, LongOneLineTextsWrapAndKeepTheTextSize)
{
    for (const char* kind : {"resistance", "thermocouple", "current", "ktpr"}) {
        SCOPED_TRACE(kind);
        const QString name = QString::fromLatin1(kind);
        const auto& printed = pages(name + QStringLiteral("-long-lines"));
        const auto& plain = pages(name + QStringLiteral("-plain"));
        ASSERT_FALSE(printed.empty());
        ASSERT_GT(headingWordWidth(plain), 0.0);
        EXPECT_NEAR(headingWordWidth(printed), headingWordWidth(plain), 0.01 * headingWordWidth(plain));
        EXPECT_EQ(printed.size(), plain.size());
        EXPECT_TRUE(showsWhole(printed, QStringLiteral("Поверитель: ") + kVerifier));
        EXPECT_TRUE(showsWhole(printed, kInstallation));
        EXPECT_EQ(clippedWords(printed), QStringList{});
    }
}

TEST_F(PrintedProtocolTest, AnInformationLineTallerThanARowPrintsWhole)
{
    const auto& printed = pages(QStringLiteral("resistance-longest-line"));
    const QString line = withoutBlanks(longestLine());
    bool whole = false;
    for (const PdfPage& page : printed)
        whole = whole || withoutBlanks(page.text).contains(line);
    EXPECT_TRUE(whole) << "the line does not print whole";
    EXPECT_EQ(clippedWords(printed), QStringList{});
}

TEST_F(PrintedProtocolTest, TheDateIsLevelWithTheVerifiersFirstLine)
{
    for (const char* kind : {"resistance", "thermocouple", "current", "ktpr"}) {
        SCOPED_TRACE(kind);
        const auto& printed = pages(QString::fromLatin1(kind) + QStringLiteral("-long-lines"));
        EXPECT_TRUE(wordOnRow(printed, QStringLiteral("Дата:"), QStringLiteral("Поверитель:")));
    }
}

TEST_F(PrintedProtocolTest, TheClosingLinesGoWithTheBlockBeforeThem)
{
    const auto& printed = pages(QStringLiteral("resistance-closing-at-page-end"));
    ASSERT_EQ(printed.size(), 2u);
    const PdfPage& last = printed.back();
    EXPECT_EQ(linesStartingWith(last, QStringLiteral("Дата:")), 1);
    EXPECT_EQ(linesStartingWith(last, QStringLiteral("Заключение:")), 1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(linesStartingWith(last, QStringLiteral("Зав. №%1 - ").arg(serialOf(k))), 1) << k;
    EXPECT_EQ(linesStartingWith(last, QStringLiteral("Сопротивление, Ом")), 1);
}

// The lines of a page's text, the page number under it aside.
QStringList linesOf(const PdfPage& page)
{
    static const QRegularExpression pageNumber(QStringLiteral("^Лист \\d+ из \\d+$"));
    QStringList lines;
    for (const QString& line : page.text.split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && !pageNumber.match(text).hasMatch()) lines.append(text);
    }
    return lines;
}

bool startsWithAny(const QString& line, const QStringList& starts)
{
    return std::any_of(starts.begin(), starts.end(), [&line](const QString& start) { return line.startsWith(start); });
}

TEST_F(PrintedProtocolTest, NoPageEndsAtATitleAndTheDateKeepsTheLastPoint)
{
    const QStringList titles{QStringLiteral("Условия поверки:"),
                             QStringLiteral("Дополнительные сведения:"),
                             QStringLiteral("Результаты измерений"),
                             QStringLiteral("Заключение:"),
                             QStringLiteral("Параметр"),
                             QStringLiteral("Tг, °C")};
    for (const NamedProtocol& named : namedProtocols()) {
        SCOPED_TRACE(named.name);
        const auto& printed = pages(QString::fromLatin1(named.name));
        ASSERT_GT(printed.size(), 1u);
        const PdfPage* datePage = nullptr;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const QStringList lines = linesOf(printed[i]);
            ASSERT_FALSE(lines.empty()) << "page " << i + 1;
            const bool endsAtATitle = i + 1 < printed.size() && startsWithAny(lines.back(), titles);
            EXPECT_FALSE(endsAtATitle) << "page " << i + 1 << " ends with " << lines.back().toStdString();
            if (linesStartingWith(printed[i], QStringLiteral("Дата:")) > 0) datePage = &printed[i];
        }
        ASSERT_NE(datePage, nullptr);
        // The last point's rows, or the KTPR table's last row, share the date's page.
        const int rows = named.protocol.tableRows;
        const QString kept = rows > 0 ? QString::number(20 + rows - 1, 'f', 5) : QStringLiteral("Температура, °C");
        EXPECT_GT(linesStartingWith(*datePage, kept), 0) << kept.toStdString() << " is not on the date's page";
    }
}

}  // namespace
}  // namespace workstation::testing
