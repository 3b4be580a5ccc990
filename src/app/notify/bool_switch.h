#pragma once

// Raises a flag owned by someone else for the length of a scope, so that a rebuild can tell its own
// selection changes from the user's. It sets 0 on leaving, whatever the flag held before: rebuilds do
// not nest.
class BoolSwitch
{
public:
    explicit BoolSwitch(int &flag) : m_flag(flag) { m_flag = 1; }
    ~BoolSwitch() { m_flag = 0; }
    BoolSwitch(const BoolSwitch &) = delete;
    BoolSwitch &operator=(const BoolSwitch &) = delete;

private:
    int &m_flag;
};
