#pragma once
// The small dialog that guards the administration dialog. Enter closes it: with the OK result
// when the typed text is the administration password, with the Abort result otherwise. No
// message either way. The password itself is never held, only its salted hash.

#include <QDialog>

class QLineEdit;

class TfrmPassword : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultAbort = 3;

    // `passwordHash` comes from the settings (AdministrationPasswordHash).
    explicit TfrmPassword(const QString& passwordHash, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void edtPasswordKeyPress();

    QString fPasswordHash;
    QLineEdit* edtPassword = nullptr;
};
