#pragma once
// The thermometer editor: every field of one reference thermometer, its coefficient sets with the
// marked active one, and the layout for its kind. It holds no thermometer of its own: it edits the
// library's thermometer the list page gives it, each field as the operator changes it.
#include <QIcon>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace workstation {
class SharedLists;
struct Thermometer;
}  // namespace workstation

namespace workstation::ui {

class CoefficientModel;

class ThermometerEditor : public QWidget {
    Q_OBJECT
public:
    enum CoefficientPage { PolynomialPage, Its90Page, ThreePointsPage };

    ThermometerEditor(const SharedLists& lists, QWidget* parent = nullptr);

    // The thermometer shown and edited from now on (none: nothing is edited). Every field is
    // shown and the page of its method marked; no edit is reported. What the editor cannot show as
    // the thermometer has it (a method its kind has no page for, a coefficient beyond fifteen
    // digits) the thermometer takes as shown; a current output with no cable yet takes the first
    // entry; a cable the list does not offer shows no entry and stays the thermometer's.
    void edit(Thermometer* thermometer);

    void setEditEnabled(bool enabled);
    void setAdcControlsVisible(bool visible);
    // During an exchange the pages can be viewed but no set can be marked.
    void setMarkingAllowed(bool allowed) { markingAllowed_ = allowed; }
    // The cable list again from the shared lists, with the thermometer's cable selected.
    void reloadCables();

    int markedPage() const { return marked_; }
    // A press on the image of a tab marks its set (when allowed) and shows its page.
    void pressTab(int tab, bool onImage);
    QRect tabImageArea(int tab) const;

    QTabWidget* coefficientPages() const { return pages_; }
    QTableView* grid(int page) const;
    QComboBox* kindList() const { return kind_; }
    QComboBox* typeList() const { return cjType_; }
    QCheckBox* adcDefaultBox() const { return adcDefault_; }
    QPushButton* adcButton() const { return adcButton_; }
    QToolButton* renameButton() const { return renameButton_; }
    QGroupBox* minMaxGroup() const { return minMaxGroup_; }

signals:
    // The thermometer shown is to be marked modified.
    void edited();
    // Cable, resistor or current changed: the thermometer passes its measuring parameters to the
    // channels that host it.
    void measuringEdited();
    // The kind changed: every thermometer passes its measuring parameters to its hosts.
    void kindEdited();
    void renameRequested();
    void adcRequested();
    // A typed text the library file cannot store was taken back; the reason for the operator.
    void textRefused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QTableView* makeGrid(const QString& name, CoefficientModel* model);
    QWidget* gridPage(const QString& group, QTableView* grid, const QString& formula, const QString& clearText);
    // A typed text goes into the thermometer's field; one the library file cannot store is
    // refused and the edit shows the field again.
    void takeText(QLineEdit* edit, QString Thermometer::*field, const QString& text);
    void applyLayout();
    void markPage(int page);
    void hideTab(int page);
    // The thermometer's cable entry selected, or none; a current output with none yet takes the first.
    void showCable();
    // Kind, resistor, current and the thermocouple type as the lists show them.
    void storeChoices();

    const SharedLists& lists_;
    Thermometer* edited_ = nullptr;
    QIcon markedIcon_;
    QIcon unmarkedIcon_;
    int marked_ = PolynomialPage;
    bool markingAllowed_ = true;
    bool showing_ = false;

    QLineEdit* name_ = nullptr;
    QToolButton* renameButton_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* grade_ = nullptr;
    QLineEdit* typeName_ = nullptr;
    QLineEdit* number_ = nullptr;
    QComboBox* cable_ = nullptr;
    QComboBox* resistor_ = nullptr;
    QComboBox* current_ = nullptr;
    QComboBox* cjType_ = nullptr;
    QCheckBox* compensation_ = nullptr;
    QPushButton* adcButton_ = nullptr;
    QCheckBox* adcDefault_ = nullptr;
    QLabel* cableLabel_ = nullptr;
    QLabel* resistorLabel_ = nullptr;
    QLabel* currentLabel_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLabel* formula_ = nullptr;
    QTabWidget* pages_ = nullptr;
    CoefficientModel* polyModel_ = nullptr;
    CoefficientModel* its90Model_ = nullptr;
    CoefficientModel* pointsModel_ = nullptr;
    CoefficientModel* minMaxModel_ = nullptr;
    QTableView* poly_ = nullptr;
    QTableView* its90_ = nullptr;
    QTableView* points_ = nullptr;
    QTableView* minMax_ = nullptr;
    QGroupBox* minMaxGroup_ = nullptr;
    QList<QGroupBox*> groups_;
};

}  // namespace workstation::ui
