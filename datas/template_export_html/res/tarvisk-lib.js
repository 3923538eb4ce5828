// The site's pages: record files are read from "../db/" and shown through the masks'
// templates. Values reach the page as text, file names as encoded URL parts.

function tarvisk_param(name) {
    var match = new RegExp('[?&]' + name + '=([^&#]*)').exec(window.location.search);
    return match ? decodeURIComponent(match[1].replace(/\+/g, ' ')) : '';
}

// The record files hold HTML-encoded values; the text they stand for.
function tarvisk_decode(value) {
    var doc = new DOMParser().parseFromString('<!DOCTYPE html><body>' + value, 'text/html');
    return doc.body.textContent;
}

function tarvisk_recordBase(table, id) {
    return '../db/' + encodeURIComponent('it_' + table + '_' + id);
}

function tarvisk_recordUrl(table, id) {
    return tarvisk_recordBase(table, id) + '.js';
}

// A value into the element: each of its lines (the values of a multi-valued field) as text in
// an isolate of its own, so that right-to-left text or an override stays inside it, with a
// line break between them.
function tarvisk_showValue(element, value) {
    element.setAttribute('dir', 'auto');
    element.textContent = '';
    $.each(String(value || '').split('<br>'), function (i, line) {
        if (i > 0)
            element.appendChild(document.createElement('br'));
        var isolate = document.createElement('bdi');
        isolate.textContent = tarvisk_decode(line);
        element.appendChild(isolate);
    });
}

// The template with each field placeholder filled with the record's value, as text.
function tarvisk_fill(element, pattern, mapping, record) {
    var holder = pattern.replace(/@TARVISK:field\((\w+)\)/g, function (all, name) {
        return '<span class="tarviskValue" data-field="' + name + '"></span>';
    });
    element.innerHTML = holder;
    $(element).find('span.tarviskValue').each(function () {
        var position = mapping[this.getAttribute('data-field')];
        tarvisk_showValue(this, position === undefined ? '' : record.values[position]);
    });
}

// Over HTTP the record file itself; elsewhere (a folder, a file share), where browsers do not
// let a page read files, the script beside it, which hands the record to tarvisk_recordLoaded.
var tarvisk_waiting = {};

function tarvisk_recordLoaded(table, id, record) {
    var key = table + '_' + id;
    var callbacks = tarvisk_waiting[key] || [];
    delete tarvisk_waiting[key];
    $.each(callbacks, function (i, done) { done(record); });
}

function tarvisk_loadRecord(table, id, done) {
    if (/^https?:$/.test(window.location.protocol)) {
        $.getJSON(tarvisk_recordUrl(table, id), done);
        return;
    }
    var key = table + '_' + id;
    if (tarvisk_waiting[key]) {
        tarvisk_waiting[key].push(done);
        return;
    }
    tarvisk_waiting[key] = [done];
    var script = document.createElement('script');
    script.src = tarvisk_recordBase(table, id) + '.jsonp.js';
    script.onload = script.onerror = function () {
        script.parentNode.removeChild(script);
    };
    document.head.appendChild(script);
}

function tarvisk_loadMaskInfos() {
    $(function () {
        // Back to the listing's page (and search) the record was opened from.
        var back = document.getElementById('tarviskBack');
        if (back) {
            var from = parseInt(tarvisk_param('p'), 10);
            back.href = tarvisk_pageUrl(tarvisk_param('q'), isNaN(from) ? 0 : Math.max(from, 1) - 1);
        }
        var index = parseInt(tarvisk_param('t'), 10);
        var id = tarvisk_param('id');
        var table = CONST_TARVISK_ID_TABLE_ARRAY[index];
        if (table === undefined || !/^[0-9]+$/.test(id))
            return;
        tarvisk_loadRecord(table, id, function (record) {
            var box = document.getElementById('tarviskRecord');
            var prefix = 'it_' + table + '_' + id;
            // The record's cover thumbnail.
            if (record.image_size && record.image_size[0] > 0) {
                var cover = document.createElement('img');
                cover.className = 'tarviskCover';
                cover.src = tarvisk_recordBase(table, id) + '.jpg';
                cover.alt = '';
                box.appendChild(cover);
            }
            var detail = document.createElement('div');
            tarvisk_fill(detail, array_pattern_mask[index], array_mapping_field[index], record);
            box.appendChild(detail);
            var images = document.createElement('div');
            images.className = 'tarviskImages';
            $.each(record.images || [], function (i, name) {
                var link = document.createElement('a');
                link.href = '../db/' + encodeURIComponent(prefix + '_img_b_' + name);
                var img = document.createElement('img');
                img.src = '../db/' + encodeURIComponent(prefix + '_img_t_' + name);
                img.alt = name;
                link.appendChild(img);
                images.appendChild(link);
            });
            box.appendChild(images);
            var files = document.createElement('ul');
            $.each(record.files || [], function (i, name) {
                var link = document.createElement('a');
                link.href = '../db/' + encodeURIComponent(prefix + '_file_' + name);
                link.textContent = name;
                var item = document.createElement('li');
                item.appendChild(link);
                files.appendChild(item);
            });
            box.appendChild(files);
        });
    });
}

// The search and page (counted from 0) of a listing's address.
function tarvisk_listingParams(query, page)
{
    return (query ? 'q=' + encodeURIComponent(query) + '&' : '') + 'p=' + (page + 1);
}

// The listing's address of a page (counted from 0), its search kept: each page has its own,
// which the back button and a bookmark keep.
function tarvisk_pageUrl(query, page)
{
    return 'listing.html?' + tarvisk_listingParams(query, page);
}

// How many page numbers the pager shows on either side of the current page.
var CONST_TARVISK_PAGER_SPREAD = 2;

// The way to every page in a few links, however many pages there are: first, previous, the
// numbers around the current page, next and last. A step that leads nowhere stays as text.
function tarvisk_showPager(pages, query, page, count)
{
    pages.textContent = '';
    if (count < 2)
        return;
    function add(text, target, kind, label)
    {
        var item = document.createElement(target === null ? 'span' : 'a');
        item.textContent = text;
        item.className = kind;
        if (label)
            item.title = label;
        if (target !== null)
            item.href = tarvisk_pageUrl(query, target);
        pages.appendChild(item);
        return item;
    }
    var spread = CONST_TARVISK_PAGER_SPREAD;
    add('First', page > 0 ? 0 : null, 'tarviskPagerStep', 'Page 1');
    add('Previous', page > 0 ? page - 1 : null, 'tarviskPagerStep', page > 0 ? 'Page ' + page : '');
    var first = Math.max(0, Math.min(page - spread, count - 1 - 2 * spread));
    var last = Math.min(count - 1, first + 2 * spread);
    for (var p = first; p <= last; ++p) {
        if (p === page)
            add(String(p + 1), null, 'tarviskPagerCurrent').setAttribute('aria-current', 'page');
        else
            add(String(p + 1), p, 'tarviskPagerNumber');
    }
    add('Next', page < count - 1 ? page + 1 : null, 'tarviskPagerStep', page < count - 1 ? 'Page ' + (page + 2) : '');
    add('Last', page < count - 1 ? count - 1 : null, 'tarviskPagerStep', 'Page ' + count);
}

function tarvisk_showRows(positions, page, query)
{
    var results = document.getElementById('tarviskResults');
    results.textContent = '';
    var first = page * CONST_TARVISK_NB_MAX_PER_PAGE;
    $.each(positions.slice(first, first + CONST_TARVISK_NB_MAX_PER_PAGE), function (i, n) {
        var index = CONST_TARVISK_ID_ARRAY[2 * n];
        var id = CONST_TARVISK_ID_ARRAY[2 * n + 1];
        var row = document.createElement('div');
        row.className = 'tarviskRow';
        results.appendChild(row);
        tarvisk_loadRecord(CONST_TARVISK_ID_TABLE_ARRAY[index], id, function (record) {
            var link = document.createElement('a');
            // The record page knows the listing page it came from, to lead back to it.
            link.href = CONST_TARVISK_MASK_FILENAME + '?t=' + index + '&id=' + id + '&' +
                tarvisk_listingParams(query, page);
            if (record.image_size && record.image_size[0] > 0) {
                var img = document.createElement('img');
                img.src = tarvisk_recordBase(CONST_TARVISK_ID_TABLE_ARRAY[index], id) + '.jpg';
                row.appendChild(img);
            }
            var text = document.createElement('div');
            tarvisk_fill(text, array_pattern_result[index], array_mapping_field[index], record);
            link.appendChild(text);
            row.appendChild(link);
        });
    });
    var count = Math.ceil(positions.length / CONST_TARVISK_NB_MAX_PER_PAGE);
    tarvisk_showPager(document.getElementById('tarviskPages'), query, page, count);
}

// The page of the address ("p", from 1; the first when missing, the nearest when out of range).
function tarvisk_loadListing() {
    $(function () {
        var query = tarvisk_param('q');
        document.getElementById('tarviskQuery').value = query;
        var positions = query ? tarvisk_search(query) : tarvisk_allRows();
        var count = Math.max(1, Math.ceil(positions.length / CONST_TARVISK_NB_MAX_PER_PAGE));
        var page = parseInt(tarvisk_param('p'), 10);
        page = isNaN(page) ? 0 : Math.min(Math.max(page, 1), count) - 1;
        tarvisk_showRows(positions, page, query);
    });
}
