#pragma once
// Kind 11: synthesizer A alone sets the start of a window of fixed width.

#include "devices/views/ClassOrvoFilterViewerStartEnd_v2.h"

class TClassOrvoFilterViewerKind11_v2 : public TClassOrvoFilterViewerStartEndChannels_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind11_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

protected:
    std::vector<TClassSynthesizer41xxOrvoInfo*> UsedSynthesizers() const override;

private:
    void Initialize();
};
