#pragma once
// Kind 15: a filter the user does not tune; the viewer shows its name, chain, description and
// gain budget only.

#include "devices/views/ClassOrvoFilterViewer_v2.h"

class TClassOrvoFilterViewerKind15_v2 : public TClassOrvoFilterViewer_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind15_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

    void Update() override;
    void UpdatefromVars() override { Update(); }

protected:
    QString StatusText() const override;

private:
    void Initialize();
};
