// TSplashForm: the splash picture shown while the program starts; it closes itself.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    explicit TSplashForm(QWidget *owner = nullptr);
    ~TSplashForm() override;

    void tmrViewTimer();

    QLabel *imgSplash;
    QTimer *tmrView;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

// The open SplashForm window, nullptr while none is open.
extern TSplashForm *SplashForm;
