#pragma once

#include "HintController.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The calculator's one window: a fixed panel of labelled fields around the coil picture.
//
// The fields Edit6 (L), Edit7 (N), Edit8 (wire), Edit2 (V) and Edit4 (D) take the user's input;
// Edit1 (Ds), Edit3 (t) and Edit5 (D') show results as plain text on the panel; Label7 carries
// the layer count. The two radio buttons choose whether L or N is given. Every control's object
// name is its own name, so tests and accessibility tools can find it.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The system colours a field's background can take; they follow the user's colour scheme.
    enum class TColor { clWindow, clMenu };

    explicit TForm1(QWidget* parent = nullptr);
    // `hintTiming` lets tests run the hints faster than the standard 500 ms and 2500 ms.
    explicit TForm1(THintController::Timing hintTiming, QWidget* parent = nullptr);
    ~TForm1() override;

    QGroupBox* GroupBox1;
    QLabel* Image1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;

    void setFieldColor(QLineEdit* field, TColor color);
    TColor fieldColor(const QLineEdit* field) const;

    THintController& hints() const { return *m_hints; }

    // Whether every caption and initial field text fits its control in the current font.
    bool textsFit() const;

public slots:
    // The input handlers. They are not connected yet: the window does not react to input.
    void Edit2Change();
    void RadioButton1Click();
    void RadioButton2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyFieldColors();

    THintController* m_hints;
};

// The program's single window, set by main.
extern TForm1* Form1;
