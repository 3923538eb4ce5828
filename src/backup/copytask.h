#ifndef COPYTASK_H
#define COPYTASK_H

#include "qtfilecopier.h"

class QtCopyThread;

// One link of the chain that carries out one attempt at a request. Each link wraps the next:
// it settles the attempt itself (a check that fails, a link made instead of a copy, a rename
// instead of a copy and delete) or hands it on. The innermost link copies one file in
// 4096-byte blocks and answers for the whole chain's request, worker and id; its error code
// is the chain's. Deleting the outermost link deletes the chain.
class CopyTask
{
public:
    explicit CopyTask(CopyTask *wrapped = nullptr);
    virtual ~CopyTask();
    CopyTask(const CopyTask &) = delete;
    CopyTask &operator=(const CopyTask &) = delete;

    // True when the attempt is settled (done, or canceled); false when it failed.
    virtual bool run();
    virtual CopyRequest &request();
    virtual QtCopyThread *thread();
    virtual int requestId();

    void setError(QtFileCopier::Error error);
    QtFileCopier::Error error() const;

    // The chain of one attempt, outermost first: cancel check, source check, destination
    // check, link making, link copying, rename, source removal, folder copy, file copy.
    static CopyTask *createChain(const CopyRequest &request, QtCopyThread *worker, int id, bool canceled,
                                 bool overwrite);

protected:
    // The wrapped link's result; false when there is none.
    bool handOn();
    CopyTask *innermost();
    const CopyTask *innermost() const;

private:
    CopyTask *m_wrapped = nullptr;
    QtFileCopier::Error m_error = QtFileCopier::NoError;
};

#endif // COPYTASK_H
