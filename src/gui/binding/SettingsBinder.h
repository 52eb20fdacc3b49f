#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TSettingsState;

// Keeps the settings widgets and TSettingsState in step. A widget change goes into the state at
// once and is announced with controlChanged; a state change made elsewhere (a profile, the
// defaults, the command line, code setting one value) reaches the widgets through the state's
// own signals: one control is set again on controlChanged, every bound control once on
// bulkChanged. Setting a widget from the state never lets it report back.
class TSettingsBinder : public QObject {
    Q_OBJECT
public:
    explicit TSettingsBinder(TSettingsState& state, QObject* parent = nullptr);

    // Binds every descendant of root whose objectName is a control name of the state.
    void bindAll(QWidget* root);
    // Binds one widget to the control of its objectName (QComboBox, TColumnComboBox, QCheckBox,
    // QSpinBox, QDoubleSpinBox, QSlider, QPlainTextEdit).
    void bind(QWidget* widget);

    QWidget* widget(const QString& name) const { return FWidgets.value(name); }
    QStringList boundNames() const { return FWidgets.keys(); }

    // State -> widget for one control (items too, for lists filled at run time) / for all. The
    // state's signals call these; they stay public for a widget rebuilt in place.
    void push(const QString& name);
    void pushAll();

    TSettingsState& state() const { return FState; }

signals:
    // The user (or code acting on the widget) changed control name; the state already holds it.
    void controlChanged(const QString& name);

private:
    void widgetChanged(QWidget* widget);
    void stateControlChanged(const QString& name);

    TSettingsState& FState;
    QHash<QString, QPointer<QWidget>> FWidgets;
    bool FPushing = false;
    QString FWriting; // the control whose widget is writing into the state just now
};
