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

function tarvisk_showRows(positions, page) {
    var results = document.getElementById('tarviskResults');
    var pages = document.getElementById('tarviskPages');
    results.textContent = '';
    pages.textContent = '';
    var first = page * CONST_TARVISK_NB_MAX_PER_PAGE;
    $.each(positions.slice(first, first + CONST_TARVISK_NB_MAX_PER_PAGE), function (i, n) {
        var index = CONST_TARVISK_ID_ARRAY[2 * n];
        var id = CONST_TARVISK_ID_ARRAY[2 * n + 1];
        var row = document.createElement('div');
        row.className = 'tarviskRow';
        results.appendChild(row);
        tarvisk_loadRecord(CONST_TARVISK_ID_TABLE_ARRAY[index], id, function (record) {
            var link = document.createElement('a');
            link.href = CONST_TARVISK_MASK_FILENAME + '?t=' + index + '&id=' + id;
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
    for (var p = 0; count > 1 && p < count; ++p) {
        var item = document.createElement(p === page ? 'span' : 'a');
        item.textContent = String(p + 1);
        if (p !== page)
            item.href = '#';
        (function (target) {
            item.onclick = function () {
                tarvisk_showRows(positions, target);
                return false;
            };
        })(p);
        pages.appendChild(item);
    }
}

function tarvisk_loadListing() {
    $(function () {
        var query = tarvisk_param('q');
        document.getElementById('tarviskQuery').value = query;
        tarvisk_showRows(query ? tarvisk_search(query) : tarvisk_allRows(), 0);
    });
}
