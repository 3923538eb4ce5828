// The search of a listing: the words of the data script's index, without accents and in
// lower case, hyphens and parentheses kept inside words; a row matches every word.

function tarvisk_allRows() {
    var rows = [];
    for (var n = 0; n < CONST_TARVISK_ID_ARRAY.length / 2; ++n)
        rows.push(n);
    return rows;
}

// Letters and digits of every script, as the index takes them; ASCII ones where the browser
// knows no Unicode classes.
var tarvisk_separator = (function () {
    try {
        return new RegExp('[^\\p{L}\\p{N}_()\\-]+', 'u');
    } catch (e) {
        return /[^\w()\-]+/;
    }
})();

function tarvisk_words(text) {
    var plain = text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
    return plain.split(tarvisk_separator).filter(function (word) { return word.length > 1; });
}

function tarvisk_search(text) {
    var found = null;
    $.each(tarvisk_words(text), function (i, word) {
        var rows = {};
        $.each(array_search_index, function (j, entry) {
            if (entry[0].indexOf(word) === 0)
                $.each(entry[1], function (k, n) { rows[n] = true; });
        });
        if (found === null) {
            found = rows;
        } else {
            $.each(Object.keys(found), function (k, n) { if (!rows[n]) delete found[n]; });
        }
    });
    if (found === null)
        return tarvisk_allRows();
    return Object.keys(found).map(Number).sort(function (a, b) { return a - b; });
}
