#pragma once

#include "model/mood.h"

#include <QAbstractListModel>
#include <QList>

// The plan's moods as list items: the name as text, the colour as a 16 x 16 square, the mood ID as
// user data. Copies of the records, rebuilt from the document on a hint.
class MoodListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int MoodIdRole = Qt::UserRole;
    static constexpr int ColorRole = Qt::UserRole + 1;

    explicit MoodListModel(QObject *parent = nullptr);

    void SetMoods(const QList<Mood> &moods);
    const QList<Mood> &Moods() const { return m_moods; }
    // The row of a mood ID, -1 when it is not listed.
    int RowOf(int moodId) const;
    Mood MoodAt(int row) const { return row >= 0 && row < m_moods.size() ? m_moods[row] : Mood(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Mood> m_moods;
};
