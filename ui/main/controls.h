#pragma once
// Small controls of the main window that Qt does not offer as such.

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <functional>

// A picture that reports clicks and double-clicks.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // True when something listens to its clicks or double-clicks.
    bool acts() const;

    // The picture, drawn by `draw` when the control is first shown or
    // painted: one that stays hidden, or a window never shown (--report),
    // is spared the drawing.
    void setPixmapSource(std::function<QPixmap()> draw);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPixmap();
    std::function<QPixmap()> draw_;
};

// A filled shape with an outline: a wire of the schematic or part of a socket.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum Kind { Rectangle, Circle };
    explicit TShape(QWidget* parent = nullptr, Kind kind = Rectangle);

    QColor brushColor() const { return brush_; }
    QColor penColor() const { return pen_; }
    void setBrushColor(const QColor& colour);
    void setPenColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
};
