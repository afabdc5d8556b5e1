#include "pages/channels_page.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "channels/channel_cell_delegate.h"
#include "core/channels/channel_table.h"
#include "core/prompter.h"

namespace workstation::ui {

namespace {

const std::array<int, ChannelColumnCount> ColumnWidths = {34, 104, 64, 56, 65, 80, 42, 42, 48, 81, 66, 70};

}  // namespace

ChannelsPage::ChannelsPage(ChannelTable& table, Prompter& prompter, std::function<void()> setModified, QWidget* parent)
    : QWidget(parent),
      table_(table),
      prompter_(prompter),
      setModified_(std::move(setModified)),
      grid_(new QTableWidget(kChannelCount, ChannelColumnCount, this)),
      delegate_(new ChannelCellDelegate(
          table, [this](const OpResult& r) { committed(r); }, this)),
      menu_(new QMenu(this)),
      clearButton_(new QPushButton(QStringLiteral("Очистить всё"), this))
{
    setObjectName(QStringLiteral("channelsPage"));
    grid_->setObjectName(QStringLiteral("asgChan"));
    grid_->setHorizontalHeaderLabels(ChannelHeaders);
    grid_->verticalHeader()->hide();
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int c = 0; c < ChannelColumnCount; ++c)
        grid_->setColumnWidth(c, ColumnWidths.at(static_cast<size_t>(c)));
    grid_->setItemDelegate(delegate_);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < kChannelCount; ++r) {
        for (int c = 0; c < ChannelColumnCount; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(c == ColType ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (c == ColNumber) item->setFlags(Qt::ItemIsEnabled);
            grid_->setItem(r, c, item);
        }
    }
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = grid_->indexAt(pos);
        if (index.isValid() && index.column() == ColNumber)
            openChannelMenu(index.row() + 1, grid_->viewport()->mapToGlobal(pos));
    });
    clearButton_->setObjectName(QStringLiteral("btnChanClear"));
    connect(clearButton_, &QPushButton::clicked, this, &ChannelsPage::clearAll);
    buildMenu();
    table_.setEditorCommitter([this] { commitEditor(); });
    table_.setRowsRewrittenHandler([this] { refreshRows(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    layout->addWidget(clearButton_, 0, Qt::AlignRight);
    refreshRows();
}

void ChannelsPage::buildMenu()
{
    menu_->setObjectName(QStringLiteral("pmChan"));
    menu_->addAction(QStringLiteral("Копировать настройки канала"), this, [this] { table_.copyChannel(menuRow_); });
    menu_->addAction(QStringLiteral("Вставить настройки в канал"), this, [this] {
        table_.pasteChannel(menuRow_);
        refreshRows();
        setModified_();
    });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Очистить канал"), this, [this] {
        table_.clearChannel(menuRow_);
        refreshRows();
        setModified_();
    });
}

void ChannelsPage::openChannelMenu(int row, const QPoint& at)
{
    if (!table_.menuAllowed()) return;
    commitEditor();
    menuRow_ = row;
    const QList<QAction*> actions = menu_->actions();
    actions[1]->setEnabled(table_.canPaste());
    actions[3]->setEnabled(table_.canClear(row));
    menu_->popup(at);
}

void ChannelsPage::clearAll()
{
    commitEditor();
    const Button answer = prompter_.ask({AttentionTitle, QStringLiteral("Очистить таблицу настройки каналов?"),
                                         Button::Yes | Button::No, Button::No, PromptIcon::Question});
    if (answer != Button::Yes) return;
    table_.resetAll();
    setModified_();
}

void ChannelsPage::commitEditor()
{
    delegate_->commitOpenEditor();
}

void ChannelsPage::committed(const OpResult& result)
{
    if (!result) prompter_.ask({AttentionTitle, result.error, Button::Ok, Button::Ok, PromptIcon::Warning});
    refreshRows();
}

void ChannelsPage::refreshRows()
{
    grid_->clearSpans();
    for (int row = 1; row <= kChannelCount; ++row)
        refreshRow(row);
}

void ChannelsPage::refreshRow(int row)
{
    for (int c = 0; c < ChannelColumnCount; ++c)
        grid_->item(row - 1, c)->setText(table_.cell(row, c));
    for (const CellSpan& span : table_.spans(row))
        grid_->setSpan(row - 1, span.start, 1, span.count);
}

}  // namespace workstation::ui
