/*
 * Shows an Opera profile model as a tree with one checkable top-level node per profile, whose two
 * children are its folder line and its cache line. Each item carries the model key built from the
 * profile number and the line kind. Clicks pass that key to the model, ticks pass the profile
 * number and its new state, and the buttons call the model's add, remove-or-change-path and apply
 * operations. After each button, click or tick, Sync renews the remove button's caption and the
 * enabled state of remove and apply. The tree is rebuilt after add and remove.
 */
#include "ui/OperaProfileDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/ButtonRow.h"
#include "ui/QtText.h"
#include "ui/Twips.h"

namespace kw::ui {
namespace {

// Item data slots: the model key is set on every item, while the profile number is set only on
// top-level nodes, where Ticked reads it.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

// Builds an unparented item with the text in column 0 and the key under kKeyRole; it belongs to
// the caller until it is added to the tree or a node.
QTreeWidgetItem* Node(const std::string& text, const std::string& key) {
    auto* item = new QTreeWidgetItem(QStringList{Q(text)});
    item->setData(0, kKeyRole, Q(key));
    return item;
}

}  // namespace

OperaProfileDialog::OperaProfileDialog(Session& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(ctx) {
    setObjectName(QStringLiteral("frmOpera1"));
    setWindowTitle(Title(model_.Caption()));
    // The model is loaded before the tree is first filled at the end of the constructor.
    model_.Load();

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvwMain"));
    tree_->setHeaderHidden(true);
    tree_->setFont(font());
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Clicked(item); });
    connect(tree_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { Ticked(item); });

    auto* add = new QPushButton(Q(model_.AddCaption()), this);
    add->setObjectName(QStringLiteral("Command1"));
    remove_ = new QPushButton(this);
    remove_->setObjectName(QStringLiteral("DeleteProfile"));
    apply_ = new QPushButton(Q(model_.ApplyCaption()), this);
    apply_->setObjectName(QStringLiteral("uebernehmen"));
    auto* close = new QPushButton(Q(model_.CloseCaption()), this);
    close->setObjectName(QStringLiteral("Command3"));
    // None of the buttons takes Enter as the default button.
    for (QPushButton* button : {add, remove_, apply_, close}) button->setAutoDefault(false);

    connect(add, &QPushButton::clicked, this, [this] {
        const std::size_t before = model_.Profiles().size();
        model_.AddProfile();
        FillTree();
        // Scrolls to the last node only when the model's profile count grew; an add that leaves
        // the count unchanged leaves the view where it was.
        if (model_.Profiles().size() > before)
            tree_->scrollToItem(tree_->topLevelItem(tree_->topLevelItemCount() - 1));
        Sync();
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        model_.RemoveOrChangePath();
        FillTree();
        Sync();
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        model_.Apply();
        Sync();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(ButtonRow({add, remove_}, {apply_, close}));
    setFixedSize(Px(7200), Px(4200));
    FillTree();
    Sync();
}

void OperaProfileDialog::FillTree() {
    // Blocks itemChanged while the check states are set, so rebuilding the tree does not call
    // Ticked and send the model's own ticks back to it.
    const QSignalBlocker blocker(tree_);
    tree_->clear();
    for (const OperaProfileWindow::Profile& profile : model_.Profiles()) {
        using Line = OperaProfileWindow::Line;
        QTreeWidgetItem* node = Node(model_.ProfileText(profile),
                                     OperaProfileWindow::Key(profile.number, Line::Profile));
        node->setData(0, kNumberRole, profile.number);
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, profile.ticked ? Qt::Checked : Qt::Unchecked);
        node->addChild(Node(model_.FolderText(profile),
                            OperaProfileWindow::Key(profile.number, Line::Folder)));
        node->addChild(
            Node(model_.CacheText(profile), OperaProfileWindow::Key(profile.number, Line::Cache)));
        tree_->addTopLevelItem(node);
        node->setExpanded(true);
    }
}

void OperaProfileDialog::Sync() {
    remove_->setText(Q(model_.RemoveCaption()));
    remove_->setEnabled(model_.RemoveEnabled());
    apply_->setEnabled(model_.ApplyEnabled());
}

void OperaProfileDialog::Clicked(QTreeWidgetItem* item) {
    // A click without an item sends an empty key.
    model_.Click(item ? S(item->data(0, kKeyRole).toString()) : std::string());
    Sync();
}

void OperaProfileDialog::Ticked(QTreeWidgetItem* item) {
    // Only ticks on profile nodes count; the child lines carry no profile number.
    if (!item || item->parent()) return;
    model_.Tick(item->data(0, kNumberRole).toInt(), item->checkState(0) == Qt::Checked);
    Sync();
}

}  // namespace kw::ui
