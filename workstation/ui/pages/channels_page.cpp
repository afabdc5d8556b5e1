/*
 * Builds the channels page: a grid over the channel table with its own cell delegate and columns
 * sized by a ColumnFitter, a popup on the number column, and a clear-all button. The popup
 * remembers the row it was opened for, and its actions act on that row later. Paste, clear and
 * clear-all call markModified; copy does not. Every dataChanged of the table redoes the merged
 * cells and refits the columns.
 */
#include "pages/channels_page.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "channels/channel_cell_delegate.h"
#include "core/channels/channel_number.h"
#include "core/channels/channel_table.h"
#include "core/services/prompter.h"
#include "platform/widgets/grid_view.h"
#include "widgets/column_fitter.h"

namespace workstation::ui {

namespace {

// The widths the operator knows the columns by; a column is wider only where its text needs it.
const std::vector<int> kLeastWidths = {34, 104, 64, 56, 65, 80, 42, 42, 48, 81, 66, 70};

}  // namespace

ChannelsPage::ChannelsPage(ChannelTable& table, Prompter& prompter, std::function<void()> markModified, QWidget* parent)
    : QWidget(parent),
      table_(table),
      prompter_(prompter),
      markModified_(std::move(markModified)),
      grid_(new platform::widgets::GridView(this)),
      menu_(new QMenu(this)),
      clearButton_(new QPushButton(QStringLiteral("Очистить всё"), this))
{
    setObjectName(QStringLiteral("channelsPage"));
    grid_->setObjectName(QStringLiteral("asgChan"));
    grid_->setModel(&table_);
    grid_->verticalHeader()->hide();
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    // Rows share out the grid's height instead of keeping a fixed height each.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setItemDelegate(new ChannelCellDelegate(this));
    columns_ = new ColumnFitter(grid_, kLeastWidths);
    // Any trigger opens an editor, including a single click or typing.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = grid_->indexAt(pos);
        // Only a request over a valid cell of the number column opens the popup; the grid row goes
        // through channelNo before reaching openChannelMenu.
        if (index.isValid() && index.column() == ColNumber)
            openChannelMenu(channelNo(index.row()), grid_->viewport()->mapToGlobal(pos));
    });
    connect(&table_, &ChannelTable::textRefused, this, [this](const QString& reason) {
        // A text the table refuses is reported as a warning that offers Ok only.
        prompter_.ask({kAttentionTitle, reason, Button::Ok, Button::Ok, PromptIcon::Warning});
    });
    // Any data change may merge or split cells, so spans and widths are redone each time.
    connect(&table_, &QAbstractItemModel::dataChanged, this, &ChannelsPage::showSpans);
    clearButton_->setObjectName(QStringLiteral("btnChanClear"));
    connect(clearButton_, &QPushButton::clicked, this, &ChannelsPage::clearAll);
    buildMenu();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    layout->addWidget(clearButton_, 0, Qt::AlignRight);
    // Spans are set here once, for the table as it already stands.
    showSpans();
}

void ChannelsPage::buildMenu()
{
    menu_->setObjectName(QStringLiteral("pmChan"));
    // Copying changes no project data, so the project is not marked modified.
    menu_->addAction(QStringLiteral("Копировать настройки канала"), this, [this] { table_.copyChannel(menuRow_); });
    pasteAction_ = menu_->addAction(QStringLiteral("Вставить настройки в канал"), this, [this] {
        table_.pasteChannel(menuRow_);
        markModified_();
    });
    menu_->addSeparator();
    clearChannelAction_ = menu_->addAction(QStringLiteral("Очистить канал"), this, [this] {
        table_.clearChannel(menuRow_);
        markModified_();
    });
}

void ChannelsPage::openChannelMenu(int row, const QPoint& at)
{
    if (!table_.menuAllowed()) return;
    // Kept for the actions, which fire after the popup has closed.
    menuRow_ = row;
    // Enabled states are worked out anew at each opening, from the table as it is then.
    pasteAction_->setEnabled(table_.canPaste());
    clearChannelAction_->setEnabled(table_.canClear(row));
    menu_->popup(at);
}

void ChannelsPage::clearAll()
{
    const Button answer = prompter_.ask({kAttentionTitle, QStringLiteral("Очистить таблицу настройки каналов?"),
                                         Button::Yes | Button::No, Button::No, PromptIcon::Question});
    // Any answer but Yes leaves the table as it is.
    if (answer != Button::Yes) return;
    table_.resetAll();
    markModified_();
}

void ChannelsPage::showSpans()
{
    // Cleared first so that a span the table no longer reports goes away.
    grid_->clearSpans();
    for (int row = 1; row <= kChannelCount; ++row) {
        // The rows 1..kChannelCount are channel numbers; each span is set on the grid row given by
        // channelIndex.
        for (const CellSpan& span : table_.spans(row))
            grid_->setSpan(channelIndex(row), span.start, 1, span.count);
    }
    // Fitted after the spans, so the fit sees the merged cells.
    columns_->fit();
}

}  // namespace workstation::ui
