#pragma once
// The one seam for modal windows, message boxes, questions and file, folder and colour
// dialogs. The program installs the Qt implementation; tests install a scripted one that
// answers, so no test waits for a human.
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

namespace glow {

class Dialogs {
  public:
    enum Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;

    virtual void message(QWidget* parent, const QString& text) = 0;
    // The default error dialog: file, port and conversion errors end up here.
    virtual void error(QWidget* parent, const QString& text) = 0;
    virtual Answer askYesNoCancel(QWidget* parent, const QString& text) = 0;
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter) = 0;
    // A multi-select open dialog: the chosen files, none when cancelled.
    virtual QStringList openFiles(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter, const QString& defaultSuffix) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // False when the user cancelled.
    virtual bool chooseColor(QWidget* parent, const QColor& initial, QColor* chosen) = 0;
    // Shows a window modally and returns its result (QDialog::Accepted or Rejected).
    virtual int execModal(QDialog* dialog) = 0;

    static Dialogs& current();
    // Takes over the seam; returns the previous implementation.
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};

class QtDialogs : public Dialogs {
  public:
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    Answer askYesNoCancel(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                     const QString& filter) override;
    QStringList openFiles(QWidget* parent, const QString& caption, const QString& dir,
                          const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultSuffix) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir) override;
    bool chooseColor(QWidget* parent, const QColor& initial, QColor* chosen) override;
    int execModal(QDialog* dialog) override;
};

}  // namespace glow
