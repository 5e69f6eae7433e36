#pragma once
// The serial-number box of the device windows' configuration tabs.

class QLineEdit;

// What the user types is held to the form the serial-number write carries: up to eight digits,
// then a region of two letters or digits ("FU", "KR", "00"). A validator rather than an input
// mask, and no length limit: a serial number of another form or length that a device reports
// shows exactly as it is, never padded, cut or recased.
void OrvoSetUpSerialNumberBox(QLineEdit* box);
