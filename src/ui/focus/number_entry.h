#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Number zapping: digits typed in a row make a number that shows on screen; 1.5 s
// after the last digit, or at once on Enter, it is handed over and cleared. What
// the number means (a channel's place in the list) is the screen's business.
// UI thread only.
class NumberEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that zaps")
    Q_PROPERTY(QString typed READ typed NOTIFY typedChanged)
public:
    static constexpr int kCommitMs = 1500;
    static constexpr int kMaxDigits = 6;

    explicit NumberEntry(QObject *parent = nullptr);

    QString typed() const { return m_typed; }

    // key is a PhysicalKey::Key: digits add to the number, Enter hands it over when one
    // is typed. True when the key was taken.
    bool handleKey(int key);

Q_SIGNALS:
    void typedChanged();
    void entered(int number);

private:
    void commit();

    QString m_typed;
    QTimer m_commit;
};
