#pragma once
// One panel of the main window: the check boxes of a category's clearing actions, each with its
// state picture and, where the model says so, a blue asterisk.

#include <QGroupBox>
#include <string>
#include <utility>
#include <vector>

#include "session/ActionTable.h"

class QCheckBox;
class QFont;
class QLabel;
class QScrollArea;

namespace kw {
struct Context;
}

namespace kw::ui {

class ChoicePanel : public QGroupBox {
    Q_OBJECT
  public:
    ChoicePanel(Context& ctx, int category, QWidget* parent);

    int Category() const { return category_; }
    /// How many times as wide as designed the panels must be so that the longest caption of
    /// any category, in `font`, is shown whole: 1 or more.
    static double NeededWidthScale(const Context& ctx, const QFont& font);
    /// Renews the caption and every row from the model; rebuilds the rows when other boxes are
    /// to be shown.
    void Sync();

  signals:
    /// The user ticked or unticked a box.
    void BoxClicked(kw::BoxArray array, int index, bool ticked);
    /// "Ordner öffnen" on own box `index`.
    void OpenOwnFolderRequested(int index);
    /// Items dropped on the own-folder panel, as Windows paths.
    void OwnFoldersDropped(const std::vector<std::string>& paths);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    using BoxKey = std::pair<BoxArray, int>;
    struct Row {
        BoxKey key;
        QCheckBox* box = nullptr;
        QLabel* picture = nullptr;
        QLabel* asterisk = nullptr;
    };

    std::vector<BoxKey> ShownBoxes() const;
    void BuildRows(const std::vector<BoxKey>& keys);
    void SyncRow(Row& row);
    /// The rows follow the panel's width: boxes, pictures and asterisks keep their proportions.
    void PlaceRows();
    void PlaceAsterisk(Row& row);

    Context& ctx_;
    int category_;
    QScrollArea* scroll_;
    QWidget* inner_;
    QLabel* empty_;  ///< the plug-in panel's text when it has no box
    /// The index.dat sign beside the Internet Explorer panel, `own_star` beside the own folders.
    QLabel* titleAsterisk_;
    std::vector<Row> rows_;
};

}  // namespace kw::ui
