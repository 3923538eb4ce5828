#include "ftpcommander.h"

#include "ftplistingparser.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace
{
// The engine whose transfer runs on this thread, for OpenSSL's certificate check.
thread_local FtpCommander *t_transferring = nullptr;

void initializeCurl()
{
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialized)
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}
} // namespace

// libcurl's callbacks, with the engine as their user pointer.
struct FtpCommanderCallbacks {
    static size_t write(char *data, size_t size, size_t count, void *user)
    {
        auto *engine = static_cast<FtpCommander *>(user);
        const size_t bytes = size * count;
        if (engine->m_received.size() + qint64(bytes) > engine->m_downloadLimit) {
            engine->m_tooLarge = true;
            return 0;
        }
        engine->m_received.append(data, int(bytes));
        return bytes;
    }

    static size_t read(char *buffer, size_t size, size_t count, void *user)
    {
        auto *engine = static_cast<FtpCommander *>(user);
        const qint64 room = qint64(size * count);
        if (engine->m_uploadFile) {
            const qint64 got = engine->m_uploadFile->read(buffer, room);
            return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
        }
        const QByteArray &data = engine->m_current->data;
        const qint64 left = qMin<qint64>(room, data.size() - engine->m_uploadOffset);
        memcpy(buffer, data.constData() + engine->m_uploadOffset, size_t(left));
        engine->m_uploadOffset += left;
        return size_t(left);
    }

    static int progress(void *user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
    {
        auto *engine = static_cast<FtpCommander *>(user);
        if (engine->m_aborted)
            return 1;
        FtpCommanderItem *item = engine->m_current;
        if (!item)
            return 0;
        qint64 done = -1;
        qint64 total = item->bytesTotal;
        if (item->kind == FtpCommanderItem::Upload) {
            done = uploaded;
        } else if (item->kind == FtpCommanderItem::Download) {
            done = downloaded;
            total = downloadTotal;
        }
        if (done <= item->bytesDone)
            return 0;
        item->bytesDone = done;
        item->state = FtpCommanderItem::Transferring;
        emit engine->ftp_command_progress(item);
        emit engine->progressUpload(item->path, done, total);
        return 0;
    }

    static int debug(CURL *, curl_infotype type, char *data, size_t size, void *user)
    {
        if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
            return 0;
        auto *engine = static_cast<FtpCommander *>(user);
        const QByteArray chunk(data, int(size));
        for (const QByteArray &line : chunk.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            if (type == CURLINFO_HEADER_IN)
                engine->serverLine(line);
            else
                engine->commandLine(trimmed);
        }
        return 0;
    }

    static int verify(int ok, X509_STORE_CTX *store)
    {
        FtpCommander *engine = t_transferring;
        if (!ok && engine && engine->m_untrustedCertificate.isEmpty()) {
            X509 *certificate = X509_STORE_CTX_get_current_cert(store);
            char subject[512] = {0};
            if (certificate)
                X509_NAME_oneline(X509_get_subject_name(certificate), subject, sizeof subject - 1);
            const int error = X509_STORE_CTX_get_error(store);
            engine->m_untrustedCertificate = QString::fromUtf8(subject) + QStringLiteral(", ") +
                                             QString::fromUtf8(X509_verify_cert_error_string(error));
        }
        return ok;
    }

    static CURLcode sslContext(CURL *, void *context, void *)
    {
        auto *ssl = static_cast<SSL_CTX *>(context);
        SSL_CTX_set_verify(ssl, SSL_CTX_get_verify_mode(ssl), verify);
        return CURLE_OK;
    }
};

FtpCommander::FtpCommander(QObject *parent) : QObject(parent)
{
    initializeCurl();
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
    m_curlError = new char[CURL_ERROR_SIZE]();
    // One connection per engine, kept from item to item.
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, 1L);
}

FtpCommander::~FtpCommander()
{
    curl_easy_cleanup(m_easy);
    curl_multi_cleanup(m_multi);
    delete[] m_curlError;
}

void FtpCommander::setServer(const QString &host, int port, bool passive, const QString &folder)
{
    m_host = host.startsWith(QLatin1String("ftp://")) ? host.mid(6) : host;
    m_port = port;
    m_passive = passive;
    m_folder = folder;
    if (m_folder.startsWith(QLatin1Char('/')))
        m_folder.remove(0, 1);
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

void FtpCommander::setLogin(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
}

void FtpCommander::addItem(const FtpCommanderItem &item)
{
    m_queue.append(item);
}

void FtpCommander::abort()
{
    m_aborted = true;
    curl_multi_wakeup(m_multi);
}

QString FtpCommander::homeFromEntryPath(const QString &entryPath)
{
    QString folder = entryPath;
    if (folder.isEmpty() || folder == QLatin1String("/") || folder == QLatin1String("\\"))
        return QString();
    if (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QLatin1Char('/') + folder;
}

bool FtpCommander::start()
{
    if (m_running)
        return false;
    m_finished = false;
    m_aborted = false;
    m_timedOut = false;
    m_ok = true;
    m_errorText.clear();
    if (m_queue.isEmpty()) {
        m_ok = false;
        endRun();
        return false;
    }
    m_running = true;
    emit commandBegin(QStringLiteral("???"));
    while (!m_queue.isEmpty()) {
        // Taken off the queue first: a failed item never stays at its head.
        FtpCommanderItem item = m_queue.takeFirst();
        runItem(item);
        item.state = FtpCommanderItem::Done;
        if (!item.error.isEmpty()) {
            m_errorText = item.error;
            m_ok = false;
        }
        emit ftp_command_progress(&item);
        if (!m_ok)
            break;
    }
    endRun();
    return true;
}

void FtpCommander::endRun()
{
    if (m_finished)
        return;
    m_running = false;
    m_finished = true;
    emit commandFinished(QStringLiteral("????"), m_ok);
    emit finished(m_ok);
}

QStringList FtpCommander::componentsOf(const QString &path) const
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString FtpCommander::urlOf(const QStringList &components, bool folder, bool absolute) const
{
    // With a base folder paths start at the server's root; without one at the login folder,
    // written from the root once known so that a change of folder is a single CWD. A path
    // with a leading "/" always starts at the root.
    QStringList parts = components;
    const bool fromRoot = absolute || !m_folder.isEmpty() || m_homeKnown;
    if (!absolute && m_folder.isEmpty() && m_homeKnown)
        parts = componentsOf(m_homeDirectory) + components;
    QUrl server;
    server.setScheme(QStringLiteral("ftp"));
    server.setHost(m_host, QUrl::StrictMode);
    if (!server.isValid() || server.host().isEmpty())
        return QString();
    QString url = server.toString(QUrl::FullyEncoded) + QLatin1Char(':') + QString::number(m_port) + QLatin1Char('/');
    if (fromRoot)
        url += QLatin1String("%2F");
    QStringList encoded;
    for (const QString &part : qAsConst(parts))
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(part));
    url += encoded.join(QLatin1Char('/'));
    if (folder && !encoded.isEmpty())
        url += QLatin1Char('/');
    return url;
}

void FtpCommander::prepareTransfer(const QString &url, bool knownFolder)
{
    curl_easy_reset(m_easy);
    m_curlError[0] = 0;
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_curlError);
    curl_easy_setopt(m_easy, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "ftp");
    // Never in the address, which libcurl may show in its messages.
    curl_easy_setopt(m_easy, CURLOPT_USERNAME, m_user.toUtf8().constData());
    curl_easy_setopt(m_easy, CURLOPT_PASSWORD, m_password.toUtf8().constData());
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // One CWD to a folder that exists; one per component where some may have to be made.
    curl_easy_setopt(m_easy, CURLOPT_FTP_FILEMETHOD,
                     long(knownFolder ? CURLFTPMETHOD_SINGLECWD : CURLFTPMETHOD_MULTICWD));
    if (!m_passive)
        curl_easy_setopt(m_easy, CURLOPT_FTPPORT, "-");
    // Explicit TLS whenever the server offers it, with the certificate always checked.
    curl_easy_setopt(m_easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Servers refuse a data connection that does not resume the control connection's TLS
    // session ("522 ... session reuse required"); over TLS 1.3 libcurl resumes with a ticket
    // an earlier data connection may have used up, so every other upload failed.
    curl_easy_setopt(m_easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_DEFAULT | CURL_SSLVERSION_MAX_TLSv1_2));
    if (!m_caFile.isEmpty())
        curl_easy_setopt(m_easy, CURLOPT_CAINFO, QFile::encodeName(m_caFile).constData());
    curl_easy_setopt(m_easy, CURLOPT_SSL_CTX_FUNCTION, &FtpCommanderCallbacks::sslContext);
    const long seconds = qMax(1, (m_timeout + 999) / 1000);
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeout));
    curl_easy_setopt(m_easy, CURLOPT_ACCEPTTIMEOUT_MS, long(m_timeout));
    curl_easy_setopt(m_easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(m_easy, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(m_easy, CURLOPT_DEBUGFUNCTION, &FtpCommanderCallbacks::debug);
    curl_easy_setopt(m_easy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &FtpCommanderCallbacks::progress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_MAXCONNECTS, 1L);
    if (m_freshConnection) {
        curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
        m_freshConnection = false;
    }
}

void FtpCommander::serverLine(const QByteArray &line)
{
    const QString text = QString::fromUtf8(line).trimmed();
    const bool coded =
        line.size() >= 3 && isdigit(uchar(line[0])) && isdigit(uchar(line[1])) && isdigit(uchar(line[2]));
    if (m_collectFeatures && !coded)
        m_features << text.toUpper();
    if (!coded)
        return;
    const int code = line.left(3).toInt();
    const bool last = line.size() == 3 || line[3] == ' ';
    if (!last)
        return;
    m_lastReplyCode = code;
    m_lastReply = text;
    // With every MKD of the way refused, the CWD that follows is refused too: the MKD says why.
    if (m_lastVerb == "MKD" && code >= 400)
        m_folderRefusal = text;
    if (code == 220 && !m_loginPending)
        m_encrypted = false;
    else if (code == 234)
        m_encrypted = true;
    else if (code == 230 || code == 202)
        m_loginPending = false;
}

void FtpCommander::commandLine(const QByteArray &line)
{
    // The password line is never kept, only each command's verb.
    if (line.startsWith("USER "))
        m_loginPending = true;
    m_lastVerb = line.left(line.indexOf(' ')).toUpper();
    if (m_lastVerb != "MKD" && m_lastVerb != "CWD")
        m_folderRefusal.clear();
}

QString FtpCommander::failureText(int code) const
{
    if (code == CURLE_OPERATION_TIMEDOUT)
        return tr("Operation timeout");
    // A refused login, or a server that closed the connection during it.
    if (code == CURLE_LOGIN_DENIED || m_loginPending)
        return tr("Bad Credentials");
    if (!m_untrustedCertificate.isEmpty())
        return tr("The server's certificate is not trusted (%1): %2")
            .arg(m_untrustedCertificate, QString::fromUtf8(m_curlError));
    if (code == CURLE_WRITE_ERROR && m_tooLarge)
        return tr("The server sent more than %1 bytes.").arg(m_downloadLimit);
    if (!m_folderRefusal.isEmpty())
        return m_folderRefusal;
    if (m_lastReplyCode >= 400)
        return m_lastReply;
    return m_curlError[0] ? QString::fromUtf8(m_curlError) : QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
}

int FtpCommander::transfer()
{
    m_lastReplyCode = 0;
    m_lastReply.clear();
    m_lastVerb.clear();
    m_folderRefusal.clear();
    m_untrustedCertificate.clear();
    m_tooLarge = false;
    m_received.clear();
    m_uploadOffset = 0;
    if (m_uploadFile)
        m_uploadFile->seek(0);
    t_transferring = this;
    CURLcode result = CURLE_OK;
    bool done = false;
    curl_multi_add_handle(m_multi, m_easy);
    while (!done && !m_aborted) {
        int running = 0;
        if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (done || !running || m_aborted)
            break;
        // Woken at once by abort(); the second is only a bound for a missed wake.
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    curl_multi_remove_handle(m_multi, m_easy);
    t_transferring = nullptr;
    return result;
}

bool FtpCommander::perform(FtpCommanderItem *item)
{
    m_current = item;
    CURLcode result = CURLcode(transfer());
    long connects = 0;
    curl_easy_getinfo(m_easy, CURLINFO_NUM_CONNECTS, &connects);
    // A kept connection the server has closed meanwhile (its "421" or a dead socket): the item
    // runs once more over a new one.
    const bool dropped = m_lastReplyCode == 421 || result == CURLE_SEND_ERROR || result == CURLE_RECV_ERROR ||
                         result == CURLE_GOT_NOTHING;
    if (result != CURLE_OK && connects == 0 && dropped && !m_aborted && item->bytesDone <= 0) {
        m_loginPending = false;
        curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
        result = CURLcode(transfer());
        curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 0L);
    }
    m_current = nullptr;
    char *entry = nullptr;
    if (curl_easy_getinfo(m_easy, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry) {
        m_homeDirectory = homeFromEntryPath(QString::fromUtf8(entry));
        m_homeKnown = true;
    }
    if (m_aborted) {
        item->error = tr("Aborted by user");
        return false;
    }
    if (result != CURLE_OK) {
        if (result == CURLE_OPERATION_TIMEDOUT) {
            m_timedOut = true;
            m_aborted = true;
        }
        item->error = failureText(result);
        // The connection may be left anywhere: the next item logs in again.
        m_loginPending = false;
        return false;
    }
    return true;
}

bool FtpCommander::activeTlsSupported()
{
    return curl_version_info(CURLVERSION_NOW)->version_num >= 0x080100;
}

bool FtpCommander::checkSession()
{
    FtpCommanderItem probe(FtpCommanderItem::List, QString());
    prepareTransfer(urlOf(QStringList(), true));
    curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    const bool ok = perform(&probe);
    if (!ok)
        m_errorText = probe.error;
    m_sessionChecked = ok;
    return ok;
}

bool FtpCommander::probeFeatures()
{
    FtpCommanderItem probe(FtpCommanderItem::List, QString());
    prepareTransfer(urlOf(QStringList(), true));
    curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    curl_slist *commands = curl_slist_append(nullptr, "*FEAT");
    curl_easy_setopt(m_easy, CURLOPT_QUOTE, commands);
    m_features.clear();
    m_collectFeatures = true;
    const bool ok = perform(&probe);
    m_collectFeatures = false;
    curl_slist_free_all(commands);
    if (!ok) {
        m_errorText = probe.error;
        return false;
    }
    m_sessionChecked = true;
    m_listing = Listing::List;
    for (const QString &feature : qAsConst(m_features)) {
        if (feature == QLatin1String("MLSD") || feature.startsWith(QLatin1String("MLST")))
            m_listing = Listing::Mlsd;
    }
    return true;
}

bool FtpCommander::runItem(FtpCommanderItem &item)
{
    if (m_aborted) {
        item.error = tr("Aborted by user");
        return false;
    }
    if (hasControlCharacter(item.path)) {
        item.error = tr("The remote path holds a control character.");
        return false;
    }
    const QString name = item.fileName();
    const QStringList folders = componentsOf(item.folder());
    m_absolute = item.path.startsWith(QLatin1Char('/'));
    const bool named = item.kind == FtpCommanderItem::Upload || item.kind == FtpCommanderItem::RemoveFile ||
                       item.kind == FtpCommanderItem::RemoveFolder || item.kind == FtpCommanderItem::Download;
    if (named && componentsOf(name).isEmpty()) {
        item.error = tr("No file name in the remote path \"%1\".").arg(item.path);
        return false;
    }
    if (urlOf(QStringList(), true).isEmpty()) {
        item.error = tr("The server name \"%1\" is not valid.").arg(m_host);
        return false;
    }
    if ((item.kind == FtpCommanderItem::List || item.kind == FtpCommanderItem::Exists) &&
        m_listing == Listing::Unknown && !probeFeatures()) {
        item.error = m_errorText;
        return false;
    }
    const bool dataConnection = item.kind == FtpCommanderItem::Upload || item.kind == FtpCommanderItem::List ||
                                item.kind == FtpCommanderItem::Exists || item.kind == FtpCommanderItem::Download;
    if (dataConnection && !m_passive && !activeTlsSupported()) {
        // This libcurl sends an active data connection's bytes without their TLS handshake: in
        // clear. The login alone shows whether the session is encrypted.
        if (!m_sessionChecked && !checkSession()) {
            item.error = m_errorText;
            return false;
        }
        if (m_encrypted) {
            item.error = tr("Active mode over an encrypted connection needs libcurl 8.1 or later: choose passive "
                            "mode.");
            return false;
        }
    }

    bool ok = false;
    switch (item.kind) {
    case FtpCommanderItem::Upload: {
        QFile file(item.localFile);
        if (!item.localFile.isEmpty()) {
            if (!file.open(QIODevice::ReadOnly)) {
                item.error = QStringLiteral("Can't open: ") + item.localFile;
                return false;
            }
            item.bytesTotal = file.size();
            m_uploadFile = &file;
        } else {
            item.bytesTotal = item.data.size();
        }
        const QString folderUrl = urlOf(folders, true);
        prepareTransfer(urlOf(folders + QStringList{name}, false), m_knownFolders.contains(folderUrl));
        curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(item.bytesTotal));
        curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &FtpCommanderCallbacks::read);
        curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        item.state = FtpCommanderItem::Sent;
        emit ftp_command_progress(&item);
        ok = perform(&item);
        m_uploadFile = nullptr;
        if (ok)
            m_knownFolders.insert(folderUrl);
        break;
    }
    case FtpCommanderItem::RemoveFile:
    case FtpCommanderItem::RemoveFolder: {
        const QByteArray command =
            (item.kind == FtpCommanderItem::RemoveFile ? QByteArrayLiteral("DELE ") : QByteArrayLiteral("RMD ")) +
            name.toUtf8();
        prepareTransfer(urlOf(folders, true));
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
        curl_slist *commands = curl_slist_append(nullptr, command.constData());
        curl_easy_setopt(m_easy, CURLOPT_POSTQUOTE, commands);
        item.state = FtpCommanderItem::Sent;
        emit ftp_command_progress(&item);
        ok = perform(&item);
        curl_slist_free_all(commands);
        if (ok && item.kind == FtpCommanderItem::RemoveFolder) {
            // The folder and those below it have to be made again before an upload.
            const QString removed = urlOf(folders + QStringList{name}, true);
            for (auto it = m_knownFolders.begin(); it != m_knownFolders.end();) {
                if (it->startsWith(removed))
                    it = m_knownFolders.erase(it);
                else
                    ++it;
            }
        }
        break;
    }
    case FtpCommanderItem::List:
    case FtpCommanderItem::Exists: {
        prepareTransfer(urlOf(folders, true));
        if (m_listing == Listing::Mlsd)
            curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &FtpCommanderCallbacks::write);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        item.state = FtpCommanderItem::Sent;
        emit ftp_command_progress(&item);
        ok = perform(&item);
        if (!ok)
            break;
        const QString current = folders.isEmpty() ? QString() : folders.join(QLatin1Char('/')) + QLatin1Char('/');
        for (const QByteArray &raw : m_received.split('\n')) {
            const QString line = QString::fromUtf8(raw).remove(QLatin1Char('\r'));
            VirtualFileInfo entry;
            const bool parsed = m_listing == Listing::Mlsd ? FtpListingParser::parseMlsdLine(line, &entry)
                                                           : FtpListingParser::parseListLine(line, &entry);
            if (!parsed)
                continue;
            entry.setGroup(entry.isDir() ? current + entry.name() + QLatin1Char('/') : current);
            if (item.kind == FtpCommanderItem::List)
                item.entries.append(entry);
            else if (!item.found && entry.name() == name)
                item.found = true;
        }
        VirtualFileInfo self;
        self.setName(QStringLiteral("."));
        self.setDir(true);
        self.setGroup(current);
        item.entries.append(self);
        if (!current.isEmpty()) {
            VirtualFileInfo parent;
            parent.setName(QStringLiteral(".."));
            parent.setDir(true);
            QStringList up = folders;
            up.removeLast();
            parent.setGroup(up.isEmpty() ? QString() : up.join(QLatin1Char('/')) + QLatin1Char('/'));
            item.entries.append(parent);
        }
        break;
    }
    case FtpCommanderItem::Download:
        prepareTransfer(urlOf(folders + QStringList{name}, false));
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &FtpCommanderCallbacks::write);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_downloadLimit));
        item.state = FtpCommanderItem::Sent;
        emit ftp_command_progress(&item);
        ok = perform(&item);
        if (ok)
            item.received = m_received;
        break;
    default:
        item.error = tr("Unknown FTP work %1.").arg(item.kind);
        return false;
    }
    m_received.clear();
    return ok;
}
