#pragma once
// What the GIF and Flash dialogs share, around a FrameSource: the viewer panel with its
// slider and speed bar, the first and last frame bars with their previews, "Load Type :",
// the mix rate and the load filter, Load, Demo, Apply and Cancel, and the status bar with the
// progress text. Apply and Demo run the shared import over the dialog's frame source.
//
// A dialog derives from this, puts its viewer into ImagePanel, and answers the hooks: the
// frame source, the load type's mode, and the viewer's frame count, position, playing state
// and loop (the speed bar's handlers use them).
#include <QLabel>
#include <QList>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <utility>
#include <vector>

#include "core/import/FrameImport.h"
#include "ui/common/RadioGroup.h"
#include "ui/document/FrameRangeForm.h"

namespace glow {

class ImportDialog : public FrameRangeForm {
    Q_OBJECT
  public:
    struct Layout {
        QString formName, caption;
        QString loadButtonName;  // "BBLoadgif", "BBLoadSWF"
        QStringList loadTypes;   // "New Movie" first
        QString filterCaption;   // "Mix Filter : ", "Load Filter : "
        int filterItem = 0;      // chosen at start
        QSize clientSize;
    };

    bool running() const { return running_; }

  public slots:
    void RGLoadTypeClick();
    void BDemoClick();
    void BApplyClick();
    void PlayBtnClick();
    void StopBtnClick();
    void RewindBtnClick();
    void BackBtnClick();
    void NextBtnClick();
    void ForwardBtnClick();

  public:
    QFrame* ImagePanel = nullptr;
    QSlider* Slider = nullptr;
    QWidget* SpeedBar = nullptr;
    QToolButton* PlayBtn = nullptr;
    QToolButton* StopBtn = nullptr;
    QToolButton* RewindBtn = nullptr;
    QToolButton* BackBtn = nullptr;
    QToolButton* NextBtn = nullptr;
    QToolButton* ForwardBtn = nullptr;
    QLabel* FrameNo = nullptr;
    RadioGroup* RGLoadType = nullptr;
    QSlider* TBMix = nullptr;
    QLabel* Label1 = nullptr;
    RadioGroup* RGFilter = nullptr;
    QPushButton* BDemo = nullptr;
    QPushButton* BApply = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* progressPanel = nullptr;  // status-bar panel 0

  protected:
    ImportDialog(MainWindow& main, const Layout& layout);

    // The source Apply and Demo read; null or without frames leaves them disabled.
    virtual FrameSource* frameSource() = 0;
    // What the chosen load type does.
    virtual ImportMode modeFor(int loadType) const = 0;
    // The settings of a run: mode, filter, mix rate and range from the common controls.
    virtual ImportSettings importSettings() const;
    // Called before a run starts (the Flash dialog stops its movie).
    virtual void prepareRun(const ImportSettings&) {}
    // The source left frames out that the store could never take: a "New Movie" says so.
    virtual bool sourceTruncated() const { return false; }
    // Controls of the dialog's own to lock while a run goes on.
    virtual QList<QWidget*> ownControls() const { return {}; }

    // The viewer, for the speed bar.
    virtual int viewerFrameCount() const = 0;
    virtual int viewerFrame() const = 0;
    virtual void setViewerFrame(int k) = 0;
    virtual bool viewerPlaying() const = 0;
    virtual void setViewerPlaying(bool on) = 0;
    virtual bool viewerLoop() const = 0;
    // Enables the speed bar's buttons from the viewer's state.
    void updatePlayerButtons();
    // Demo and Apply follow whether the source has frames.
    void updateCommands();

    void FormShow() override;
    bool FormCloseQuery() override;

    QPushButton* loadButton_ = nullptr;
    QVBoxLayout* optionsColumn_ = nullptr;  // below the load type and filter: room for more groups

    // While alive: the controls that change what a run or a load reads are disabled (Cancel
    // is not: it asks the work to stop and closes the dialog afterwards).
    class Busy {
      public:
        explicit Busy(ImportDialog& dialog);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        bool stopRequested() const { return dialog_.stopRequested_; }

      private:
        ImportDialog& dialog_;
        std::vector<std::pair<QWidget*, bool>> states_;
    };
    // A close asked for while busy, to be carried out when the work is done.
    bool closeRequested() const { return closeRequested_; }

  private:
    class RunDelegate;
    void runImport(bool demo);
    void setProgress(int percent);
    QToolButton* speedButton(QLayout* row, const QString& name, const QString& human, int icon);
    void placePreview(QLabel* image, QFrame* panel);

    bool running_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
};

}  // namespace glow
