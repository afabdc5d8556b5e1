/*
 * Builds the editor's widgets once, then binds them to whichever thermometer edit() is given,
 * writing each operator change straight into that thermometer and emitting a signal so the owner
 * marks it modified. Four CoefficientModel grids view the thermometer's coefficient arrays through
 * spans. Three of them sit on tab pages whose tab icon marks the active method, and the fourth
 * sits in a group used for current outputs. applyLayout shows only the controls and pages for the
 * selected kind and thermocouple type. The showing_ flag keeps the text updates made by edit()
 * from being taken as typing.
 */
#include "thermometers/thermometer_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

#include "core/channels/stored_text.h"
#include "core/channels/thermometer.h"
#include "core/vocabulary/cable_entry.h"
#include "core/vocabulary/shared_lists.h"
#include "platform/text/float_format.h"
#include "platform/widgets/grid_view.h"
#include "thermometers/coefficient_delegate.h"
#include "thermometers/coefficient_model.h"

namespace workstation::ui {

namespace {

// The order of the entries gives the combo indexes. applyLayout compares these indexes with
// KindResistance, KindThermocouple and KindCurrentOutput, and storeChoices stores them as the
// kind.
const QStringList kKindTexts = {QStringLiteral("Термометр сопротивления"), QStringLiteral("Термопара"),
                                QStringLiteral("Токовый сигнал")};
// Twelve names each: the polynomial grid switches between these two lists with the kind, over the
// same poly values.
const QStringList kResistanceRows = {"R0", "A", "B", "C", "D", "E", "F", "G", "I", "J", "K", "L"};
const QStringList kThermocoupleRows = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11"};
const QString kResistanceFormula = QStringLiteral("R = R0 * ( 1 + A*T + B*T^2 + C*T^3 + ... )");
const QString kThermocoupleFormula = QStringLiteral("U = A0 + A1*T + A2*T^2 + A3*T^3 + ...");
// Compared with the thermocouple type combo's index; only at this index does applyLayout show the
// three-point tab.
constexpr int kTypeS = 6;  // "ПП(S)", the only type with a three-point set
// The side of the tab mark pixmap in pixels. tabImageArea adds 14 to it for the area that reacts
// to a press.
constexpr int kImageSize = 12;

// The tab mark is a grey-outlined circle, filled dark green only for the marked set. It is inset
// 1.5 px so the 1.5 px pen stays inside the pixmap.
QIcon markIcon(bool marked)
{
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1.5));
    painter.setBrush(marked ? QBrush(Qt::darkGreen) : Qt::NoBrush);
    painter.drawEllipse(QRectF(1.5, 1.5, kImageSize - 3, kImageSize - 3));
    return QIcon(pixmap);
}

// Each value as its grid shows it, read back.
void takeShown(std::span<double> values)
{
    // Rounds each value through the grid's text form, so the thermometer holds exactly what is
    // shown. A text that does not parse back becomes 0, and an empty span is left alone.
    for (double& value : values)
        value = static_cast<double>(platform::text::parseFloat(coefficientText(value).toStdString()).value_or(0.0L));
}

// A line edit of the editor and the thermometer's text it edits.
struct TextField {
    // Where buildControls stores the created edit, which is one of the editor's own members.
    QLineEdit** edit;
    const char* name;
    // A member pointer into Thermometer; takeText writes the typed text through it.
    QString Thermometer::*field;
};

}  // namespace

ThermometerEditor::ThermometerEditor(const SharedLists& lists, QWidget* parent)
    : QWidget(parent), lists_(lists), markedIcon_(markIcon(true)), unmarkedIcon_(markIcon(false))
{
    setObjectName(QStringLiteral("frmTermometr"));
    buildControls();
    // Gives every tab its icon. With no thermometer bound yet, nothing is written back as a
    // method.
    markPage(PolynomialPage);
    // The kind combo starts at index 0, so the first layout is the resistance one.
    applyLayout();
}

QTableView* ThermometerEditor::makeGrid(const QString& name, CoefficientModel* model)
{
    auto* grid = new platform::widgets::GridView;
    grid->setObjectName(name);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The delegate is parented to the grid, so it lives as long as the grid.
    grid->setItemDelegate(new CoefficientDelegate(grid));
    // A cell edit in any grid is forwarded as this editor's edited().
    connect(model, &CoefficientModel::edited, this, &ThermometerEditor::edited);
    return grid;
}

QWidget* ThermometerEditor::gridPage(const QString& group, QTableView* grid, const QString& formula,
                                     const QString& clearText)
{
    auto* box = new QGroupBox(group);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    // The formula on a line of its own: beside the button it is cut on a narrow screen.
    if (!formula.isEmpty()) {
        auto* text = new QLabel(formula);
        // Only the polynomial formula changes with the kind, so only that label is kept in
        // formula_ for applyLayout.
        if (grid == poly_) {
            text->setObjectName(QStringLiteral("stPolinom"));
            formula_ = text;
        }
        layout->addWidget(text);
    }
    auto* clear = new QPushButton(clearText);
    // The model is captured when the page is built. zero() emits no edited, so the button reports
    // the edit itself.
    connect(clear, &QPushButton::clicked, this, [this, model = qobject_cast<CoefficientModel*>(grid->model())] {
        model->zero();
        emit edited();
    });
    layout->addWidget(clear, 0, Qt::AlignRight);
    // Every group, the min/max one included, goes into groups_ so setEditEnabled can switch them
    // together.
    groups_.append(box);
    return box;
}

void ThermometerEditor::buildControls()
{
    auto* identity = new QGroupBox(QStringLiteral(" Характеристики "));
    auto* identityForm = new QFormLayout(identity);
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("ed01"));
    // The name is never typed here; it changes only through the rename request.
    name_->setReadOnly(true);
    renameButton_ = new QToolButton;
    renameButton_->setObjectName(QStringLiteral("ed01Button"));
    renameButton_->setText(QStringLiteral("..."));
    connect(renameButton_, &QToolButton::clicked, this, &ThermometerEditor::renameRequested);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_);
    nameRow->addWidget(renameButton_);
    identityForm->addRow(QStringLiteral("Имя"), nameRow);
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("cb01"));
    kind_->addItems(kKindTexts);
    identityForm->addRow(QStringLiteral("Вид"), kind_);
    // Each entry holds the member that receives the created edit, its object name, and the
    // thermometer field the edit writes.
    const std::array<TextField, 3> edits = {{{&grade_, "ed02", &Thermometer::grade},
                                             {&typeName_, "ed03", &Thermometer::typeName},
                                             {&number_, "ed04", &Thermometer::number}}};
    const QStringList labels = {QStringLiteral("Разряд"), QStringLiteral("Тип"), QStringLiteral("Номер")};
    for (size_t i = 0; i < edits.size(); ++i) {
        auto* edit = new QLineEdit;
        *edits[i].edit = edit;
        edit->setObjectName(QString::fromLatin1(edits[i].name));
        identityForm->addRow(labels[static_cast<qsizetype>(i)], edit);
        // textChanged also fires for setText from edit(); takeText ignores those calls while
        // showing_ is set.
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit, field = edits[i].field](const QString& text) { takeText(edit, field, text); });
    }

    auto* measuring = new QGroupBox(QStringLiteral(" Параметры измерения "));
    auto* measuringForm = new QFormLayout(measuring);
    auto combo = [this](const char* name, const QStringList& items) {
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        return box;
    };
    // The four lists are copied from the shared lists now; reloadCables is the only place that
    // refills one of them, the cable list.
    cable_ = combo("cb02", lists_.CableLongList);
    resistor_ = combo("cb03", lists_.RefResistorList);
    current_ = combo("cb04", lists_.MeasCurrentList);
    cjType_ = combo("cb05", lists_.TCNSHList);
    cableLabel_ = new QLabel(QStringLiteral("Кабель"));
    resistorLabel_ = new QLabel(QStringLiteral("Опорное сопротивление"));
    currentLabel_ = new QLabel(QStringLiteral("Значение тока"));
    typeLabel_ = new QLabel(QStringLiteral("Тип НСХ"));
    measuringForm->addRow(cableLabel_, cable_);
    measuringForm->addRow(resistorLabel_, resistor_);
    measuringForm->addRow(currentLabel_, current_);
    measuringForm->addRow(typeLabel_, cjType_);
    compensation_ = new QCheckBox(QStringLiteral("с компенсацией холодного спая"));
    compensation_->setObjectName(QStringLiteral("chbx02"));
    measuringForm->addRow(compensation_);
    adcButton_ = new QPushButton(QStringLiteral("Настройка АЦП"));
    adcButton_->setObjectName(QStringLiteral("btnACP"));
    adcDefault_ = new QCheckBox(QStringLiteral("Настройки АЦП по умолчанию"));
    adcDefault_->setObjectName(QStringLiteral("ChBx01"));
    // One under the other: side by side they would make the group wider than its lists need.
    adcButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    measuringForm->addRow(adcButton_);
    measuringForm->addRow(adcDefault_);
    connect(adcButton_, &QPushButton::clicked, this, &ThermometerEditor::adcRequested);

    // Changes by the operator only: the class library reports no programmatic combo change.
    connect(kind_, &QComboBox::activated, this, [this] {
        // The kind is stored first, so that showCable sees a current output and can give it the
        // first cable.
        storeChoices();
        showCable();
        applyLayout();
        emit kindEdited();
    });
    // The cable is the thermometer's until the operator picks another entry.
    connect(cable_, &QComboBox::activated, this, [this](int entry) {
        // The cable is stored as the number read from the entry's text, because storeChoices does
        // not keep the cable.
        if (edited_ != nullptr) edited_->cable = cable_entry::numberOf(cable_->itemText(entry));
    });
    // The cable combo also gets this handler. It is connected after the one above, so it runs
    // after the new cable is stored and measuringEdited reports it.
    for (QComboBox* box : {cable_, resistor_, current_}) {
        connect(box, &QComboBox::activated, this, [this] {
            storeChoices();
            emit measuringEdited();
        });
    }
    connect(cjType_, &QComboBox::activated, this, [this] {
        storeChoices();
        // The thermocouple type decides whether the three-point tab shows.
        applyLayout();
        emit edited();
    });
    connect(compensation_, &QCheckBox::clicked, this, [this](bool checked) {
        if (edited_ != nullptr) edited_->cjCompensation = checked;
        applyLayout();
        emit edited();
    });
    connect(adcDefault_, &QCheckBox::clicked, this, [this](bool checked) {
        // The check box is the only writer of adcDefault apart from the thermometer itself; edit()
        // only shows it.
        if (edited_ != nullptr) edited_->adcDefault = checked;
        emit edited();
    });

    // Each model starts with no values, so every grid shows empty value cells until edit() binds a
    // thermometer.
    const QStringList coefficientHeaders = {QStringLiteral("Коэффициент"), QStringLiteral("Значение")};
    polyModel_ = new CoefficientModel(coefficientHeaders, kResistanceRows, this);
    its90Model_ = new CoefficientModel(coefficientHeaders, {"Rтт", "a1", "b1", "c1", "a2", "b2"}, this);
    // Three rows by two value columns: the grid views the first six values of its span, row by
    // row.
    pointsModel_ = new CoefficientModel(
        {QStringLiteral("Параметр"), QStringLiteral("ТермоЭДС, мВ"), QStringLiteral("Температура, °C")},
        {"Точка №1", "Точка №2", "Точка №3"}, this);
    // Two rows by two value columns: the grid views the first four values of its span.
    minMaxModel_ =
        new CoefficientModel({QStringLiteral("Параметр"), QStringLiteral("Ток, мА"), QStringLiteral("Температура, °C")},
                             {"Min", "Max"}, this);
    poly_ = makeGrid(QStringLiteral("asgPolinom"), polyModel_);
    its90_ = makeGrid(QStringLiteral("asgMTS90"), its90Model_);
    points_ = makeGrid(QStringLiteral("asg3Points"), pointsModel_);
    minMax_ = makeGrid(QStringLiteral("asgMinMax"), minMaxModel_);
    // Tabs are added in the order of CoefficientPage, so a page number is also a tab index for
    // setTabVisible, setTabIcon and setCurrentIndex.
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pc"));
    pages_->addTab(gridPage(QStringLiteral(" Коэффициенты полинома "), poly_, kResistanceFormula,
                            QStringLiteral("Обнулить коэф-ты")),
                   QStringLiteral("Полином"));
    pages_->addTab(
        gridPage(QStringLiteral(" Коэффициенты МТШ-90 "), its90_,
                 QStringLiteral("dW = a1*(W-1) + b1*(W-1)^2 + c1*(W-1)^3"), QStringLiteral("Обнулить коэф-ты")),
        QStringLiteral("     dW      "));
    pages_->addTab(
        gridPage(QStringLiteral(" Задание по 3-ём точкам "), points_, QString(), QStringLiteral("Обнулить параметры")),
        QStringLiteral("3 точки"));
    pages_->setIconSize(QSize(kImageSize, kImageSize));
    // Presses on the tab bar go through eventFilter, so that a press on a tab's image can mark
    // that set.
    pages_->tabBar()->installEventFilter(this);
    // gridPage always builds a QGroupBox, so the cast keeps the pointer.
    minMaxGroup_ = qobject_cast<QGroupBox*>(gridPage(QStringLiteral(" Задание минимума и максимума "), minMax_,
                                                     QString(), QStringLiteral("Обнулить параметры")));

    groups_.append(identity);
    groups_.append(measuring);
    auto* left = new QVBoxLayout;
    left->addWidget(identity);
    left->addWidget(measuring);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(pages_);
    right->addWidget(minMaxGroup_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // The coefficient side takes the extra width through its stretch factor of 1.
    layout->addLayout(right, 1);
}

void ThermometerEditor::takeText(QLineEdit* edit, QString Thermometer::*field, const QString& text)
{
    // Texts set by edit() already come from the thermometer, so they are neither checked nor
    // reported.
    if (showing_) return;
    if (const auto problem = storedTextProblem(text)) {
        // The thermometer still holds the last text that can be stored.
        edit->setText(edited_ != nullptr ? edited_->*field : QString());
        emit textRefused(*problem);
        return;
    }
    // The text goes straight into the bound thermometer through the member pointer.
    if (edited_ != nullptr) edited_->*field = text;
    emit edited();
}

QTableView* ThermometerEditor::grid(int page) const
{
    // Any page number other than the first two gives the three-point grid.
    switch (page) {
    case PolynomialPage: return poly_;
    case Its90Page: return its90_;
    default: return points_;
    }
}

void ThermometerEditor::markPage(int page)
{
    marked_ = page;
    // The marked page is written as the thermometer's method, even when it is only being shown.
    if (edited_ != nullptr) edited_->method = page;
    for (int i = 0; i < pages_->count(); ++i)
        pages_->setTabIcon(i, i == page ? markedIcon_ : unmarkedIcon_);
}

void ThermometerEditor::hideTab(int page)
{
    pages_->setTabVisible(page, false);
    // A hidden tab cannot stay marked or current: both fall back to the polynomial page, which
    // applyLayout always shows. Because markPage writes the method, a method with no tab for the
    // kind becomes the polynomial one.
    if (marked_ == page) markPage(PolynomialPage);
    if (pages_->currentIndex() == page) pages_->setCurrentIndex(PolynomialPage);
}

void ThermometerEditor::applyLayout()
{
    // The layout follows the combo, not the thermometer, so it also applies before storeChoices
    // runs.
    const int kind = kind_->currentIndex();
    const bool resistance = kind == KindResistance;
    const bool thermocouple = kind == KindThermocouple;
    const bool current = kind == KindCurrentOutput;
    resistor_->setVisible(resistance);
    resistorLabel_->setVisible(resistance);
    current_->setVisible(resistance);
    currentLabel_->setVisible(resistance);
    cable_->setVisible(current);
    cableLabel_->setVisible(current);
    cjType_->setVisible(thermocouple);
    typeLabel_->setVisible(thermocouple);
    compensation_->setVisible(thermocouple);
    pages_->setVisible(!current);
    minMaxGroup_->setVisible(current);
    // A current output shows the min/max group instead of the pages, and the tabs keep the state
    // they had.
    if (current) return;
    formula_->setText(resistance ? kResistanceFormula : kThermocoupleFormula);
    // The poly values stay as they are; only their row names follow the kind.
    polyModel_->setRowNames(resistance ? kResistanceRows : kThermocoupleRows);
    pages_->setTabVisible(PolynomialPage, true);
    if (resistance) {
        pages_->setTabVisible(Its90Page, true);
        hideTab(ThreePointsPage);
        return;
    }
    // For a thermocouple, the three-point tab is the only one that can join the polynomial tab,
    // and only for the type at index kTypeS.
    hideTab(Its90Page);
    if (cjType_->currentIndex() == kTypeS) {
        pages_->setTabVisible(ThreePointsPage, true);
    } else {
        hideTab(ThreePointsPage);
    }
}

void ThermometerEditor::edit(Thermometer* t)
{
    edited_ = t;
    // Every model is rebound before the early return below, to empty spans when t is null, so no
    // grid keeps viewing a previous thermometer's arrays.
    const std::array<std::pair<CoefficientModel*, std::span<double>>, 4> sets = {{
        {polyModel_, t != nullptr ? std::span<double>(t->poly) : std::span<double>()},
        {its90Model_, t != nullptr ? std::span<double>(t->its90) : std::span<double>()},
        {pointsModel_, t != nullptr ? std::span<double>(t->points) : std::span<double>()},
        {minMaxModel_, t != nullptr ? std::span<double>(t->minMax) : std::span<double>()},
    }};
    for (const auto& [model, values] : sets) {
        // The thermometer's values are rounded to their shown form before the grid binds them.
        takeShown(values);
        model->setValues(values);
    }
    if (t == nullptr) return;
    // std::exchange keeps the flag of an enclosing call. Text changes caused by the setText calls
    // below are ignored while the flag is set.
    const bool wasShowing = std::exchange(showing_, true);
    kind_->setCurrentIndex(t->kind);
    grade_->setText(t->grade);
    typeName_->setText(t->typeName);
    number_->setText(t->number);
    name_->setText(t->name);
    // This stores t->method back unchanged. The applyLayout call below may then move the mark to
    // the polynomial page.
    markPage(t->method);
    // showCable reads edited_->kind, which is the kind just shown in the combo.
    showCable();
    resistor_->setCurrentIndex(t->refResistor);
    current_->setCurrentIndex(t->measCurrent);
    cjType_->setCurrentIndex(t->cjType);
    adcDefault_->setChecked(t->adcDefault);
    compensation_->setChecked(t->cjCompensation);
    // Runs after every combo is set, because it reads both the kind and the thermocouple type.
    applyLayout();
    // Only now is the marked page's tab shown for the kind, so that the tab bar can take it.
    pages_->setCurrentIndex(marked_);
    // The combo indexes are written back. An index a list lacks leaves that combo with no current
    // entry, and max(0, ...) then stores 0 for the resistor, current or type.
    storeChoices();
    showing_ = wasShowing;
}

void ThermometerEditor::storeChoices()
{
    if (edited_ == nullptr) return;
    Thermometer& t = *edited_;
    t.kind = kind_->currentIndex();
    t.refResistor = std::max(0, resistor_->currentIndex());
    t.measCurrent = std::max(0, current_->currentIndex());
    t.cjType = std::max(0, cjType_->currentIndex());
}

void ThermometerEditor::setEditEnabled(bool enabled)
{
    for (QGroupBox* group : groups_)
        group->setEnabled(enabled);
}

void ThermometerEditor::setAdcControlsVisible(bool visible)
{
    adcButton_->setVisible(visible);
    adcDefault_->setVisible(visible);
}

void ThermometerEditor::reloadCables()
{
    cable_->clear();
    cable_->addItems(lists_.CableLongList);
    showCable();
}

void ThermometerEditor::showCable()
{
    if (edited_ == nullptr) {
        // With no thermometer bound, the cable list shows no entry.
        cable_->setCurrentIndex(-1);
        return;
    }
    // A current output with no cable yet is measured through the first one; a real cable the list
    // does not offer shows no entry rather than another cable.
    if (edited_->kind == KindCurrentOutput && cable_entry::isNone(edited_->cable) && cable_->count() > 0)
        edited_->cable = cable_entry::numberOf(cable_->itemText(0));
    // findText gives -1 for a cable the list lacks, so no entry is shown while edited_->cable
    // keeps its value.
    cable_->setCurrentIndex(cable_->findText(cable_entry::longText(edited_->cable)));
}

QRect ThermometerEditor::tabImageArea(int tab) const
{
    const QRect rect = pages_->tabBar()->tabRect(tab);
    // The area starts at the tab's left edge and spans the full tab height. It is kImageSize + 14
    // wide, which is 26 px for a 12 px image.
    return QRect(rect.left(), rect.top(), kImageSize + 14, rect.height());
}

void ThermometerEditor::pressTab(int tab, bool onImage)
{
    // A press on a hidden or nonexistent tab does nothing.
    if (tab < 0 || tab >= pages_->count() || !pages_->isTabVisible(tab)) return;
    // Marking the set that is already marked reports no edit.
    if (onImage && markingAllowed_ && marked_ != tab) {
        markPage(tab);
        emit edited();
    }
    pages_->setCurrentIndex(tab);
}

bool ThermometerEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pages_->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Presses with other buttons reach the tab bar unchanged.
        if (press->button() != Qt::LeftButton) return false;
        const QPoint at = press->position().toPoint();
        const int tab = pages_->tabBar()->tabAt(at);
        if (tab < 0) return false;
        pressTab(tab, tabImageArea(tab).contains(at));
        // Returning true keeps the tab bar from handling the press itself; pressTab has already
        // switched the page.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace workstation::ui
