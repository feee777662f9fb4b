#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A QR code of `text` with our logo in the middle, as large as the item's shorter
// side. The picture is made again only when the text or the size changes.
class QRCodeView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    static inline const QString kLogo = QStringLiteral(":/assets/images/logo.png");

    explicit QRCodeView(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // What paint() draws at this size.
    QImage picture(int size);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    QImage m_logo;
    QImage m_picture;
};
