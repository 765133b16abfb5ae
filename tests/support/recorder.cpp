// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recorder.h"

#include "numbers.h"
#include "qtcore.h"

BoxRecorder::BoxRecorder()
{
    InstallMessageBoxes([this](MessageKind kind, const std::string &text) {
        if (open_)
            nested = true;
        open_ = true;
        boxes.push_back({kind, toQString(text), Shown::now()});
        open_ = false;
    });
}

BoxRecorder::~BoxRecorder()
{
    InstallMessageBoxes({});
}

QStringList BoxRecorder::codes() const
{
    QStringList result;
    for (const RecordedBox &box : boxes)
        result << boxCode(box.kind, box.text);
    return result;
}

ScriptedDraws::ScriptedDraws(std::deque<int> initial)
    : values(std::move(initial))
{
    SetRandomSource([this](int n) {
        asked.push_back(n);
        if (values.empty())
            return -1;
        const int value = values.front();
        values.pop_front();
        return value;
    });
}

ScriptedDraws::~ScriptedDraws()
{
    SetRandomSource({});
}

void ScriptedDraws::push(std::initializer_list<int> more)
{
    values.insert(values.end(), more);
}

void ScriptedDraws::exercise(int relation, int boundary, int wording)
{
    push({relation - 1, 50 - boundary, wording});
}

SeededDraws::SeededDraws(quint64 seed)
    : generator_(static_cast<std::mt19937::result_type>(seed))
{
    SetRandomSource([this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); });
}

SeededDraws::~SeededDraws()
{
    SetRandomSource({});
}
