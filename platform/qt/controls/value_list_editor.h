#pragma once

#include <QTableWidget>

// A two-column grid of names and values.
class TValueListEditor : public QTableWidget {
    Q_OBJECT
public:
    explicit TValueListEditor(QWidget* parent = nullptr);
};
