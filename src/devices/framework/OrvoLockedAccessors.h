#pragma once
// Accessors of a device object's records, defined in its .cpp file. The communication thread
// decodes into the records while the windows and the command-line tool read them, so every
// accessor holds the records lock and hands out a copy, never a reference.

// A getter that copies one field under the records lock.
#define ORVO_LOCKED_GETTER(Class, Type, Name, Field)                                               \
    Type Class::Name() const                                                                       \
    {                                                                                              \
        const TRecordsLock lock = LockRecords();                                                   \
        return Field;                                                                              \
    }

// The getter and a setter that assigns the field under the same lock.
#define ORVO_LOCKED_PROPERTY(Class, Type, Name, Field)                                             \
    ORVO_LOCKED_GETTER(Class, Type, Name, Field)                                                   \
    void Class::Set##Name(const Type& value)                                                       \
    {                                                                                              \
        const TRecordsLock lock = LockRecords();                                                   \
        Field = value;                                                                             \
    }
