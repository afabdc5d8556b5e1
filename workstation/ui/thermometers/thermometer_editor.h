#pragma once
// The thermometer editor: every field of one reference thermometer, its coefficient sets with the
// marked active one, and the layout for its kind. It holds no thermometer of its own: the list
// page shows one in it and reads it back.
#include <QIcon>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace workstation {
class SharedLists;
struct Thermometer;
}  // namespace workstation

namespace workstation::ui {

class ThermometerEditor : public QWidget {
    Q_OBJECT
public:
    enum CoefficientPage { PolynomialPage, Its90Page, ThreePointsPage };

    ThermometerEditor(const SharedLists& lists, QWidget* parent = nullptr);

    // WriteToEditor: every field shown, the page of its method marked; no edit is reported.
    void showThermometer(const Thermometer& thermometer);
    // The fields as the editor shows them (name, kind, texts, method, coefficients, measuring
    // parameters); the tick and the channels are the list page's.
    void readInto(Thermometer& thermometer) const;

    void setEditEnabled(bool enabled);
    void setAdcControlsVisible(bool visible);
    // During an exchange the pages can be viewed but no set can be marked.
    void setMarkingAllowed(bool allowed) { markingAllowed_ = allowed; }
    // The cable list again from the shared lists, keeping the selected cable where it still exists.
    void reloadCables();

    int markedPage() const { return marked_; }
    // A press on the image of a tab marks its set (when allowed) and shows its page.
    void pressTab(int tab, bool onImage);
    QRect tabImageArea(int tab) const;

    QTabWidget* coefficientPages() const { return pages_; }
    QTableWidget* grid(int page) const;
    QComboBox* kindList() const { return kind_; }
    QComboBox* typeList() const { return cjType_; }
    QCheckBox* adcDefaultBox() const { return adcDefault_; }
    QPushButton* adcButton() const { return adcButton_; }
    QToolButton* renameButton() const { return renameButton_; }
    QGroupBox* minMaxGroup() const { return minMaxGroup_; }

signals:
    // The thermometer shown is to be marked modified.
    void edited();
    // Kind, cable, resistor or current changed: the thermometer takes the editor's fields and
    // passes its measuring parameters to the channels that host it.
    void measuringEdited();
    void renameRequested();
    void adcRequested();
    // A typed text the library file cannot store was taken back; the reason for the operator.
    void textRefused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QTableWidget* makeGrid(const QString& name, const QStringList& headers, const QStringList& rows);
    QWidget* gridPage(const QString& group, QTableWidget* grid, const QString& formula, const QString& clearText);
    void applyLayout();
    void markPage(int page);
    void hideTab(int page);
    void zeroGrid(QTableWidget* grid);

    const SharedLists& lists_;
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
    QTableWidget* poly_ = nullptr;
    QTableWidget* its90_ = nullptr;
    QTableWidget* points_ = nullptr;
    QTableWidget* minMax_ = nullptr;
    QGroupBox* minMaxGroup_ = nullptr;
    QList<QGroupBox*> groups_;
};

}  // namespace workstation::ui
