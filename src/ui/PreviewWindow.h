#pragma once
// The preview window `frmPreview`: the tree of what a preview run would delete, one ticked group
// per action, with "+", "-" and "Schließen". It is owned by the main window and not modal.

#include <QWidget>
#include <cstddef>

class QPushButton;
class QTreeWidget;

namespace kw {
struct Context;
}

namespace kw::ui {

class PreviewWindow : public QWidget {
    Q_OBJECT
  public:
    /// Opens empty with the busy pointer and its buttons disabled, at its remembered size.
    PreviewWindow(Context& ctx, QWidget* owner);

    /// Takes the groups and entries the run added since the last call.
    void Refresh();
    /// The run has ended: the normal pointer, the buttons enabled, the tree expanded or not.
    void RunFinished(bool expand);

    bool Expanded() const { return expanded_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ExpandAll(bool expand);
    /// The window grows, as far as the screen allows, until its widest shown entry fits.
    void FitEntries();

    Context& ctx_;
    QTreeWidget* tree_;
    QPushButton* expandButton_;
    QPushButton* collapseButton_;
    QPushButton* closeButton_;
    std::size_t shownGroups_ = 0;
    std::size_t shownEntries_ = 0;  ///< of the last group shown
    bool expanded_ = false;
    bool filling_ = true;
    bool closed_ = false;
};

}  // namespace kw::ui
