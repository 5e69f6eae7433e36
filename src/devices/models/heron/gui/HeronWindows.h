#pragma once
// The Heron members' windows: HeronN is the reference; HeronM has no PA "ShowInformation"
// switches; HeronL has no Analog or Hardware page and 16 synthesizer rows; HeronQ_T has four
// synthesizers (no Synthesizers page), no Info, EngMode or Device Model tab, and its own PA
// buttons; HeronK has the tables and synthesizers only, with Configuration after EngMode.

#include "devices/models/heron/gui/HeronFamilyWindow.h"

class TfrmHeronN : public TfrmHeronFamily
{
    Q_OBJECT
public:
    explicit TfrmHeronN(QWidget* parent = nullptr);
};

class TfrmHeronM : public TfrmHeronFamily
{
    Q_OBJECT
public:
    explicit TfrmHeronM(QWidget* parent = nullptr);
};

class TfrmHeronL : public TfrmHeronFamily
{
    Q_OBJECT
public:
    explicit TfrmHeronL(QWidget* parent = nullptr);
};

class TfrmHeronQ_T : public TfrmHeronFamily
{
    Q_OBJECT
public:
    explicit TfrmHeronQ_T(QWidget* parent = nullptr);
};

class TfrmHeronK : public TfrmHeronFamily
{
    Q_OBJECT
public:
    explicit TfrmHeronK(QWidget* parent = nullptr);
};
