#ifndef VIEWIMAGEKEY_H
#define VIEWIMAGEKEY_H

struct ViewWidgetContext;

// Which kind of view asked for a picture: its view type and whether it shows groups. Two
// requests for one picture are the same request only for views of one kind.
class ViewImageKey
{
public:
    // Type -1 and not grouped without a context.
    explicit ViewImageKey(const ViewWidgetContext *context = nullptr);

    const ViewWidgetContext *context() const { return m_context; }
    int viewType() const { return m_viewType; }
    bool isGrouped() const { return m_grouped; }

    // The contexts are not compared.
    bool operator==(const ViewImageKey &other) const
    {
        return m_viewType == other.m_viewType && m_grouped == other.m_grouped;
    }
    bool operator!=(const ViewImageKey &other) const { return !(*this == other); }

private:
    const ViewWidgetContext *m_context;
    int m_viewType;
    bool m_grouped;
};

#endif // VIEWIMAGEKEY_H
