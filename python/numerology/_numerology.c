/* numerology._numerology: the library's C interface (numerology.h) for
   CPython, in its limited API (one abi3 module for Python 3.9 and later).
   It turns Python values into the library's arguments and its results into
   Python values; every number, choice and message is the library's. The
   GIL is held while arguments and results are converted, and let go while
   the library does work that takes long (a report, a table's rows), so that
   threads run those at once and small calls cost no switch of the GIL. */

#define Py_LIMITED_API 0x03090000
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <stdio.h>
#include <string.h>
#include <structmember.h>

#include "numerology/numerology.h"

/* Set once by _register: the package's Error and Fault classes and the
   hint that the package adds to the library's words for a code. */
static PyObject* error_class;
static PyObject* fault_class;
static PyObject* hints;
static PyObject* date_class; /* datetime.date */
static PyObject* numbers_type;

static PyObject* type_name(PyObject* value) {
  return PyObject_GetAttrString((PyObject*)Py_TYPE(value), "__name__");
}

/* Raises TypeError: `argument must be WANTED, not TYPE`. */
static void wrong_type(const char* argument, const char* wanted,
                       PyObject* value) {
  PyObject* name = type_name(value);
  if (name != NULL) {
    PyErr_Format(PyExc_TypeError, "%s must be %s, not %U", argument, wanted,
                 name);
    Py_DECREF(name);
  }
}

static PyObject* decoded(const char* bytes, Py_ssize_t size) {
  return PyUnicode_DecodeUTF8(bytes, size, "surrogateescape");
}

/* The library's words and the package's hint for code, if it has one. */
static PyObject* with_hint(int code, const char* words) {
  PyObject* message = decoded(words, (Py_ssize_t)strlen(words));
  PyObject* key = PyLong_FromLong(code);
  if (message == NULL || key == NULL) {
    Py_XDECREF(message);
    Py_XDECREF(key);
    return NULL;
  }
  PyObject* hint = hints != NULL ? PyDict_GetItem(hints, key) : NULL;
  Py_DECREF(key);
  if (hint != NULL) {
    PyObject* joined = PyUnicode_Concat(message, hint);
    Py_DECREF(message);
    return joined;
  }
  return message;
}

/* Raises the package's Error for a refusal, in words given or else the
   calling thread's last message of the library. */
static PyObject* refuse(int code, const char* words) {
  if (words == NULL || words[0] == '\0') {
    words = numerology_last_message();
    if (words[0] == '\0') words = numerology_message(code);
  }
  PyObject* message = with_hint(code, words);
  if (message == NULL) return NULL;
  PyObject* error = PyObject_CallFunction(
      error_class != NULL ? error_class : PyExc_ValueError, "iO", code,
      message);
  Py_DECREF(message);
  if (error != NULL) {
    PyErr_SetObject((PyObject*)Py_TYPE(error), error);
    Py_DECREF(error);
  }
  return NULL;
}

/* A str (as UTF-8) or bytes, held while its bytes are read. */
typedef struct {
  PyObject* held;
  char* bytes;
  Py_ssize_t size;
} text;

static int text_of(PyObject* value, const char* argument, text* out) {
  if (PyUnicode_Check(value)) {
    out->held = PyUnicode_AsUTF8String(value);
    if (out->held == NULL) return -1;
  } else if (PyBytes_Check(value)) {
    Py_INCREF(value);
    out->held = value;
  } else {
    wrong_type(argument, "str or bytes", value);
    return -1;
  }
  return PyBytes_AsStringAndSize(out->held, &out->bytes, &out->size);
}

static int flags_of(PyObject* value, uint32_t* flags) {
  unsigned long given = PyLong_AsUnsignedLong(value);
  if (given == (unsigned long)-1 && PyErr_Occurred()) return -1;
  *flags = (uint32_t)given;
  return 0;
}

static const uint32_t reading_flags =
    NUMEROLOGY_KEEP_ACCENTS | NUMEROLOGY_DAY_FIRST | NUMEROLOGY_MONTH_FIRST;

/* A date argument: None, a datetime.date, or text the library reads as a
   birth date. *given is 0 for none (also for blank text, when blank is
   none). */
static int date_of(PyObject* value, const char* argument, uint32_t flags,
                   int blank_is_none, numerology_date* out, int* given) {
  *given = 0;
  if (value == Py_None) return 0;
  int is_date = PyObject_IsInstance(value, date_class);
  if (is_date < 0) return -1;
  if (is_date) {
    const char* parts[] = {"year", "month", "day"};
    int32_t* fields[] = {&out->year, &out->month, &out->day};
    for (int i = 0; i < 3; ++i) {
      PyObject* part = PyObject_GetAttrString(value, parts[i]);
      if (part == NULL) return -1;
      long number = PyLong_AsLong(part);
      Py_DECREF(part);
      if (number == -1 && PyErr_Occurred()) return -1;
      *fields[i] = (int32_t)number;
    }
    *given = 1;
    return 0;
  }
  if (!PyUnicode_Check(value) && !PyBytes_Check(value)) {
    wrong_type(argument, "a datetime.date, str or bytes", value);
    return -1;
  }
  text date;
  if (text_of(value, argument, &date) < 0) return -1;
  char reason[NUMEROLOGY_LONGEST_REASON] = "";
  int code = numerology_read_date(date.bytes, (size_t)date.size,
                                  flags & reading_flags, out, reason);
  Py_DECREF(date.held);
  if (code == NUMEROLOGY_OK) {
    *given = 1;
    return 0;
  }
  if (code == NUMEROLOGY_NO_DATE && blank_is_none) return 0;
  refuse(code, reason);
  return -1;
}

static PyObject* new_date(const numerology_date* date) {
  return PyObject_CallFunction(date_class, "iii", date->year, date->month,
                               date->day);
}

/* The few short texts that results repeat (planets), made once. */
enum { cached_texts = 32, longest_cached = 16 };
static struct {
  char bytes[longest_cached];
  Py_ssize_t size;
  PyObject* value;
} cache[cached_texts];
static int cache_used;

static PyObject* short_text(const char* bytes, Py_ssize_t size) {
  if (size >= longest_cached) return decoded(bytes, size);
  for (int i = 0; i < cache_used; ++i) {
    if (cache[i].size == size && memcmp(cache[i].bytes, bytes, size) == 0) {
      Py_INCREF(cache[i].value);
      return cache[i].value;
    }
  }
  PyObject* value = decoded(bytes, size);
  if (value != NULL && cache_used < cached_texts) {
    memcpy(cache[cache_used].bytes, bytes, size);
    cache[cache_used].size = size;
    cache[cache_used].value = value;
    Py_INCREF(value);
    ++cache_used;
  }
  return value;
}

static PyObject* c_text(const char* zero_terminated) {
  return short_text(zero_terminated, (Py_ssize_t)strlen(zero_terminated));
}

/* Numbers: made in C, as the result of the call made most often. */
typedef struct {
  PyObject_HEAD int chaldean_total;
  int chaldean_number;
  int pythagoras_total;
  int pythagoras_number;
  PyObject* planet;
} numbers_object;

static PyObject* numbers_fields(numbers_object* self) {
  return Py_BuildValue("(iiiiO)", self->chaldean_total, self->chaldean_number,
                       self->pythagoras_total, self->pythagoras_number,
                       self->planet);
}

static PyObject* numbers_new(PyTypeObject* type, PyObject* args,
                             PyObject* kwargs) {
  static char* keywords[] = {"chaldean_total",   "chaldean_number",
                             "pythagoras_total", "pythagoras_number",
                             "planet",           NULL};
  int fields[4];
  PyObject* planet;
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "iiiiU:Numbers", keywords,
                                   &fields[0], &fields[1], &fields[2],
                                   &fields[3], &planet))
    return NULL;
  numbers_object* self = (numbers_object*)PyType_GenericAlloc(type, 0);
  if (self == NULL) return NULL;
  self->chaldean_total = fields[0];
  self->chaldean_number = fields[1];
  self->pythagoras_total = fields[2];
  self->pythagoras_number = fields[3];
  Py_INCREF(planet);
  self->planet = planet;
  return (PyObject*)self;
}

static PyObject* numbers_of_struct(const numerology_numbers* numbers) {
  numbers_object* self =
      (numbers_object*)PyType_GenericAlloc((PyTypeObject*)numbers_type, 0);
  if (self == NULL) return NULL;
  self->chaldean_total = numbers->chaldean_total;
  self->chaldean_number = numbers->chaldean_number;
  self->pythagoras_total = numbers->pythagoras_total;
  self->pythagoras_number = numbers->pythagoras_number;
  self->planet = c_text(numbers->planet);
  if (self->planet == NULL) {
    Py_DECREF(self);
    return NULL;
  }
  return (PyObject*)self;
}

static void numbers_dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  Py_XDECREF(((numbers_object*)self)->planet);
  PyObject_Free(self);
  Py_DECREF(type);
}

static PyObject* numbers_compare(PyObject* self, PyObject* other, int op) {
  if ((op != Py_EQ && op != Py_NE) ||
      !PyObject_TypeCheck(other, (PyTypeObject*)numbers_type))
    Py_RETURN_NOTIMPLEMENTED;
  PyObject* ours = numbers_fields((numbers_object*)self);
  PyObject* theirs = numbers_fields((numbers_object*)other);
  PyObject* result = ours != NULL && theirs != NULL
                         ? PyObject_RichCompare(ours, theirs, op)
                         : NULL;
  Py_XDECREF(ours);
  Py_XDECREF(theirs);
  return result;
}

static Py_hash_t numbers_hash(PyObject* self) {
  PyObject* fields = numbers_fields((numbers_object*)self);
  if (fields == NULL) return -1;
  Py_hash_t hash = PyObject_Hash(fields);
  Py_DECREF(fields);
  return hash;
}

static PyObject* numbers_repr(PyObject* object) {
  numbers_object* self = (numbers_object*)object;
  return PyUnicode_FromFormat(
      "Numbers(chaldean_total=%d, chaldean_number=%d, pythagoras_total=%d, "
      "pythagoras_number=%d, planet=%R)",
      self->chaldean_total, self->chaldean_number, self->pythagoras_total,
      self->pythagoras_number, self->planet);
}

static PyObject* numbers_reduce(PyObject* self, PyObject* unused) {
  (void)unused;
  PyObject* fields = numbers_fields((numbers_object*)self);
  if (fields == NULL) return NULL;
  return Py_BuildValue("(ON)", (PyObject*)Py_TYPE(self), fields);
}

static PyMemberDef numbers_members[] = {
    {"chaldean_total", T_INT, offsetof(numbers_object, chaldean_total),
     READONLY, "the Chaldean worths of the letters and digits added"},
    {"chaldean_number", T_INT, offsetof(numbers_object, chaldean_number),
     READONLY, "the Chaldean total reduced to 0 to 9"},
    {"pythagoras_total", T_INT, offsetof(numbers_object, pythagoras_total),
     READONLY, "the Pythagorean worths added"},
    {"pythagoras_number", T_INT, offsetof(numbers_object, pythagoras_number),
     READONLY, "the Pythagorean total reduced to 0 to 9"},
    {"planet", T_OBJECT_EX, offsetof(numbers_object, planet), READONLY,
     "the planet of the Chaldean number, lower case; \"\" for 0"},
    {NULL, 0, 0, 0, NULL}};

static PyMethodDef numbers_methods[] = {
    {"__reduce__", numbers_reduce, METH_NOARGS, NULL}, {NULL, NULL, 0, NULL}};

static PyType_Slot numbers_slots[] = {
    {Py_tp_doc,
     "Numbers(chaldean_total, chaldean_number, pythagoras_total, "
     "pythagoras_number, planet)\n--\n\n"
     "The two numbers of a name and the planet of its Chaldean number (\"\" "
     "for 0). Immutable; equal when every field is."},
    {Py_tp_new, numbers_new},
    {Py_tp_dealloc, numbers_dealloc},
    {Py_tp_richcompare, numbers_compare},
    {Py_tp_hash, numbers_hash},
    {Py_tp_repr, numbers_repr},
    {Py_tp_members, numbers_members},
    {Py_tp_methods, numbers_methods},
    {0, NULL}};

static PyType_Spec numbers_spec = {"numerology.Numbers", sizeof(numbers_object),
                                   0, Py_TPFLAGS_DEFAULT, numbers_slots};

static PyObject* numbers_call(PyObject* module, PyObject* args,
                              PyObject* kwargs) {
  (void)module;
  PyObject* name;
  uint32_t flags = 0;
  if (kwargs == NULL && PyTuple_Size(args) == 1) {
    name = PyTuple_GetItem(args, 0);
  } else {
    static char* keywords[] = {"name", "fold_accents", NULL};
    PyObject* fold = Py_True;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|$O:numbers", keywords,
                                     &name, &fold))
      return NULL;
    if (!PyBool_Check(fold)) {
      wrong_type("fold_accents", "True or False", fold);
      return NULL;
    }
    if (fold == Py_False) flags = NUMEROLOGY_KEEP_ACCENTS;
  }
  text given;
  if (text_of(name, "name", &given) < 0) return NULL;
  numerology_numbers numbers;
  int code =
      numerology_numbers_of(given.bytes, (size_t)given.size, flags, &numbers);
  Py_DECREF(given.held);
  if (code != NUMEROLOGY_OK) return refuse(code, NULL);
  return numbers_of_struct(&numbers);
}

/* The results that the package makes into dataclasses, as dicts of the
   header's fields. */
static PyObject* int_tuple(const int32_t* values, int count) {
  if (count < 0) count = 0;
  PyObject* tuple = PyTuple_New(count);
  for (int i = 0; tuple != NULL && i < count; ++i) {
    PyObject* value = PyLong_FromLong(values[i]);
    if (value == NULL || PyTuple_SetItem(tuple, i, value) < 0) {
      Py_CLEAR(tuple);
    }
  }
  return tuple;
}

static PyObject* reduction_dict(const numerology_reduction* r) {
  int steps = r->step_count < 3 ? r->step_count : 3;
  return Py_BuildValue("{s:i,s:i,s:i,s:N}", "total", r->total, "number",
                       r->number, "karmic_debt", r->karmic_debt, "steps",
                       int_tuple(r->steps, steps));
}

static PyObject* letter_dict(const numerology_letter* letter) {
  return Py_BuildValue("{s:i,s:i}", "letter", letter->letter, "worth",
                       letter->worth);
}

static PyObject* date_tuple(const numerology_date* date) {
  return Py_BuildValue("(iii)", date->year, date->month, date->day);
}

static PyObject* profile_dict(const numerology_profile* p) {
  PyObject* pinnacles = PyTuple_New(4);
  for (int i = 0; pinnacles != NULL && i < 4; ++i) {
    PyObject* pinnacle = Py_BuildValue(
        "{s:N,s:i,s:i}", "number", reduction_dict(&p->pinnacles[i].number),
        "from_age", p->pinnacles[i].from_age, "to_age", p->pinnacles[i].to_age);
    if (pinnacle == NULL || PyTuple_SetItem(pinnacles, i, pinnacle) < 0)
      Py_CLEAR(pinnacles);
  }
  if (pinnacles == NULL) return NULL;
  PyObject* result = Py_BuildValue(
      "{s:N,s:N,s:N,s:N,s:N,s:N,s:N,s:i,s:N,s:N,s:N,s:N,s:N,s:N,s:N,s:N,s:i,"
      "s:N,s:N,s:N,s:N,s:N,s:N,s:N,s:N,s:i,s:i,s:i,s:i}",
      "name", numbers_of_struct(&p->name), "expression",
      reduction_dict(&p->expression), "heart", reduction_dict(&p->heart),
      "personality", reduction_dict(&p->personality), "letters_of_value",
      int_tuple(p->letters_of_value, 10), "hidden_passion",
      int_tuple(p->hidden_passion, p->hidden_passion_count), "karmic_lessons",
      int_tuple(p->karmic_lessons, p->karmic_lesson_count), "has_birth_date",
      p->has_birth_date, "birth_date", date_tuple(&p->birth_date), "life_path",
      reduction_dict(&p->life_path), "birthday", reduction_dict(&p->birthday),
      "maturity", reduction_dict(&p->maturity), "karmic_debts",
      int_tuple(p->karmic_debts, p->karmic_debt_count), "pinnacles", pinnacles,
      "challenges", int_tuple(p->challenges, 4), "calendar_date",
      date_tuple(&p->calendar_date), "has_calendar_date", p->has_calendar_date,
      "personal_year", reduction_dict(&p->personal_year), "personal_month",
      reduction_dict(&p->personal_month), "personal_day",
      reduction_dict(&p->personal_day), "cornerstone",
      letter_dict(&p->cornerstone), "capstone", letter_dict(&p->capstone),
      "first_vowel", letter_dict(&p->first_vowel), "balance",
      reduction_dict(&p->balance), "rational_thought",
      reduction_dict(&p->rational_thought), "has_letters", p->has_letters,
      "subconscious_self", p->subconscious_self, "life_path_expression_bridge",
      p->life_path_expression_bridge, "heart_personality_bridge",
      p->heart_personality_bridge);
  return result;
}

/* The name's text, the two dates and the flags of the calls that make a
   profile, a report, a JSON object or a Chaldean reading. */
typedef struct {
  text name;
  text name_in_use;
  numerology_date birth, on;
  int has_birth, has_on;
  uint32_t flags;
} person;

static void person_done(person* who) {
  Py_XDECREF(who->name.held);
  Py_XDECREF(who->name_in_use.held);
}

static int person_of(PyObject* args, const char* format, person* who) {
  PyObject *name, *born, *on = Py_None, *flags, *in_use = Py_None;
  memset(who, 0, sizeof *who);
  if (!PyArg_ParseTuple(args, format, &name, &born, &on, &flags, &in_use))
    return -1;
  if (flags_of(flags, &who->flags) < 0 || text_of(name, "name", &who->name) < 0)
    return -1;
  if (in_use != Py_None &&
      text_of(in_use, "name_in_use", &who->name_in_use) < 0)
    return -1;
  if (date_of(born, "born", who->flags, 1, &who->birth, &who->has_birth) < 0)
    return -1;
  return date_of(on, "on", who->flags, 1, &who->on, &who->has_on);
}

static PyObject* profile_call(PyObject* module, PyObject* args) {
  (void)module;
  person who;
  PyObject* result = NULL;
  if (person_of(args, "OOOO|O:_profile", &who) == 0) {
    numerology_profile profile;
    int code =
        numerology_profile_of(who.name.bytes, (size_t)who.name.size,
                              who.has_birth ? &who.birth : NULL,
                              who.has_on ? &who.on : NULL, who.flags, &profile);
    result =
        code == NUMEROLOGY_OK ? profile_dict(&profile) : refuse(code, NULL);
  }
  person_done(&who);
  return result;
}

/* A text of the library's that it writes into a buffer it is given, of
   the size it asks for when that is too small. */
typedef int (*text_writer)(void* call, char* buffer, size_t capacity,
                           size_t* size);

static PyObject* written_text(text_writer write, void* call) {
  size_t capacity = NUMEROLOGY_LONGEST_TEXT, size = 0;
  char* buffer;
  int code;
  for (;;) {
    buffer = PyMem_Malloc(capacity);
    if (buffer == NULL) return PyErr_NoMemory();
    Py_BEGIN_ALLOW_THREADS;
    code = write(call, buffer, capacity, &size);
    Py_END_ALLOW_THREADS;
    if (code != NUMEROLOGY_BUFFER_TOO_SMALL) break;
    PyMem_Free(buffer);
    capacity = size + 1;
  }
  PyObject* result = code == NUMEROLOGY_OK ? decoded(buffer, (Py_ssize_t)size)
                                           : refuse(code, NULL);
  PyMem_Free(buffer);
  return result;
}

/* The person and the form of text_call's text. */
typedef struct {
  person* who;
  int json;
} profile_text;

static int write_profile_text(void* call, char* buffer, size_t capacity,
                              size_t* size) {
  const profile_text* text = call;
  const person* who = text->who;
  const numerology_date* birth = who->has_birth ? &who->birth : NULL;
  const numerology_date* on_date = who->has_on ? &who->on : NULL;
  if (who->name_in_use.held != NULL) {
    return (text->json ? numerology_json_with_name_in_use
                       : numerology_report_with_name_in_use)(
        who->name.bytes, (size_t)who->name.size, who->name_in_use.bytes,
        (size_t)who->name_in_use.size, birth, on_date, who->flags, buffer,
        capacity, size);
  }
  return (text->json ? numerology_json : numerology_report)(
      who->name.bytes, (size_t)who->name.size, birth, on_date, who->flags,
      buffer, capacity, size);
}

/* numerology-profile's report (json false) or JSON object (json true). */
static PyObject* text_call(PyObject* module, PyObject* args) {
  (void)module;
  person who;
  int json;
  PyObject *name, *born, *on, *flags, *in_use;
  if (!PyArg_ParseTuple(args, "OOOOOp:_text", &name, &born, &on, &flags,
                        &in_use, &json))
    return NULL;
  PyObject* given = Py_BuildValue("(OOOOO)", name, born, on, flags, in_use);
  if (given == NULL) return NULL;
  int read = person_of(given, "OOOOO:_text", &who);
  Py_DECREF(given);
  profile_text text = {&who, json};
  PyObject* result = read < 0 ? NULL : written_text(write_profile_text, &text);
  person_done(&who);
  return result;
}

typedef struct {
  person who;
  int32_t year;
  int json;
} forecast_call_args;

static int write_forecast(void* call, char* buffer, size_t capacity,
                          size_t* size) {
  forecast_call_args* a = call;
  return (a->json ? numerology_forecast_json : numerology_forecast)(
      a->who.name.bytes, (size_t)a->who.name.size,
      a->who.has_birth ? &a->who.birth : NULL, a->year, a->who.flags, buffer,
      capacity, size);
}

/* numerology-profile --forecast YEAR's text or JSON object. */
static PyObject* forecast_call(PyObject* module, PyObject* args) {
  (void)module;
  PyObject *name, *born, *flags;
  forecast_call_args a;
  if (!PyArg_ParseTuple(args, "OOiOp:_forecast", &name, &born, &a.year, &flags,
                        &a.json))
    return NULL;
  PyObject* given = Py_BuildValue("(OOOO)", name, born, Py_None, flags);
  if (given == NULL) return NULL;
  int read = person_of(given, "OOOO|O:_forecast", &a.who);
  Py_DECREF(given);
  PyObject* result = read == 0 ? written_text(write_forecast, &a) : NULL;
  person_done(&a.who);
  return result;
}

typedef struct {
  person one, other;
  int json;
} comparison_call_args;

static int write_comparison(void* call, char* buffer, size_t capacity,
                            size_t* size) {
  comparison_call_args* a = call;
  return (a->json ? numerology_comparison_json : numerology_comparison)(
      a->one.name.bytes, (size_t)a->one.name.size,
      a->one.has_birth ? &a->one.birth : NULL, a->other.name.bytes,
      (size_t)a->other.name.size, a->other.has_birth ? &a->other.birth : NULL,
      a->one.flags, buffer, capacity, size);
}

/* numerology-profile --with NAME2 DATE2's text or JSON object. */
static PyObject* comparison_call(PyObject* module, PyObject* args) {
  (void)module;
  PyObject *name, *born, *other_name, *other_born, *flags;
  comparison_call_args a;
  memset(&a, 0, sizeof a);
  if (!PyArg_ParseTuple(args, "OOOOOp:_comparison", &name, &born, &other_name,
                        &other_born, &flags, &a.json))
    return NULL;
  PyObject* first = Py_BuildValue("(OOOO)", name, born, Py_None, flags);
  PyObject* second =
      Py_BuildValue("(OOOO)", other_name, other_born, Py_None, flags);
  PyObject* result = NULL;
  if (first != NULL && second != NULL &&
      person_of(first, "OOOO|O:_comparison", &a.one) == 0 &&
      person_of(second, "OOOO|O:_comparison", &a.other) == 0)
    result = written_text(write_comparison, &a);
  Py_XDECREF(first);
  Py_XDECREF(second);
  person_done(&a.one);
  person_done(&a.other);
  return result;
}

static PyObject* chaldean_number_dict(const numerology_chaldean_number* n) {
  return Py_BuildValue("{s:i,s:i,s:i,s:N,s:N,s:N,s:N}", "total", n->total,
                       "number", n->number, "read_as", n->read_as, "planet",
                       c_text(n->planet), "number_keywords",
                       c_text(n->number_keywords), "symbol", c_text(n->symbol),
                       "keywords", c_text(n->keywords));
}

static PyObject* chaldean_call(PyObject* module, PyObject* args) {
  (void)module;
  person who;
  PyObject* result = NULL;
  if (person_of(args, "OOOO|O:_chaldean", &who) == 0) {
    numerology_chaldean c;
    int code = numerology_chaldean_of(who.name.bytes, (size_t)who.name.size,
                                      who.has_birth ? &who.birth : NULL,
                                      who.flags, &c);
    if (code == NUMEROLOGY_OK) {
      result = Py_BuildValue(
          "{s:N,s:i,s:N,s:N,s:N,s:N,s:i,s:N,s:N,s:k,s:k}", "name",
          chaldean_number_dict(&c.name), "has_birth_date", c.has_birth_date,
          "birth", reduction_dict(&c.birth), "birth_planet",
          c_text(c.birth_planet), "birth_keywords", c_text(c.birth_keywords),
          "destiny", chaldean_number_dict(&c.destiny), "grid_with_numbers",
          c.grid_with_numbers, "grid", int_tuple(c.grid, 10), "missing",
          int_tuple(c.missing, c.missing_count), "full_lines",
          (unsigned long)c.full_lines, "empty_lines",
          (unsigned long)c.empty_lines);
    } else {
      refuse(code, NULL);
    }
  }
  person_done(&who);
  return result;
}

static PyObject* grid_line_call(PyObject* module, PyObject* args) {
  (void)module;
  int line;
  if (!PyArg_ParseTuple(args, "i:_grid_line", &line)) return NULL;
  int32_t digits[3] = {0, 0, 0};
  const char* name = numerology_grid_line(line, digits);
  if (name == NULL) Py_RETURN_NONE;
  return Py_BuildValue("(sN)", name, int_tuple(digits, 3));
}

static PyObject* read_date_call(PyObject* module, PyObject* args) {
  (void)module;
  PyObject *value, *flags_given;
  uint32_t flags;
  if (!PyArg_ParseTuple(args, "OO:_read_date", &value, &flags_given) ||
      flags_of(flags_given, &flags) < 0)
    return NULL;
  if (!PyUnicode_Check(value) && !PyBytes_Check(value)) {
    wrong_type("text", "str or bytes", value);
    return NULL;
  }
  numerology_date date;
  int given;
  if (date_of(value, "text", flags, 0, &date, &given) < 0) return NULL;
  return new_date(&date);
}

/* A table's state, for the package's Table: the library's table and the
   rows written so far. */
typedef struct {
  PyObject_HEAD numerology_table* table;
  char* output;
  size_t filled;
  int busy;
} table_object;

enum { table_output = 1 << 20 };

static PyObject* table_new(PyTypeObject* type, PyObject* args,
                           PyObject* kwargs) {
  PyObject* flags_given;
  uint32_t flags;
  if (kwargs != NULL && PyDict_Size(kwargs) > 0) {
    PyErr_SetString(PyExc_TypeError, "_Table takes its flags alone");
    return NULL;
  }
  if (!PyArg_ParseTuple(args, "O:_Table", &flags_given) ||
      flags_of(flags_given, &flags) < 0)
    return NULL;
  table_object* self = (table_object*)PyType_GenericAlloc(type, 0);
  if (self == NULL) return NULL;
  self->table = PyMem_Malloc(numerology_table_size());
  self->output = PyMem_Malloc(table_output);
  if (self->table == NULL || self->output == NULL) {
    Py_DECREF(self);
    return PyErr_NoMemory();
  }
  int code = numerology_table_start(self->table, flags);
  if (code != NUMEROLOGY_OK) {
    Py_DECREF(self);
    return refuse(code, NULL);
  }
  return (PyObject*)self;
}

static void table_dealloc(PyObject* object) {
  table_object* self = (table_object*)object;
  PyTypeObject* type = Py_TYPE(object);
  PyMem_Free(self->table);
  PyMem_Free(self->output);
  PyObject_Free(object);
  Py_DECREF(type);
}

static int table_enter(table_object* self) {
  if (self->busy) {
    PyErr_SetString(PyExc_RuntimeError,
                    "a table is read by one thread at a time");
    return -1;
  }
  self->busy = 1;
  return 0;
}

static PyObject* table_choose(PyObject* object, PyObject* args) {
  table_object* self = (table_object*)object;
  const char *name, *date;
  Py_ssize_t name_size, date_size;
  if (!PyArg_ParseTuple(args, "z#z#:choose_columns", &name, &name_size, &date,
                        &date_size))
    return NULL;
  int code = numerology_table_choose_columns(
      self->table, name, (size_t)name_size, date, (size_t)date_size);
  if (code != NUMEROLOGY_OK) return refuse(code, NULL);
  Py_RETURN_NONE;
}

static PyObject* table_choose_in_use(PyObject* object, PyObject* args) {
  table_object* self = (table_object*)object;
  const char* column;
  Py_ssize_t size;
  if (!PyArg_ParseTuple(args, "z#:choose_name_in_use", &column, &size))
    return NULL;
  int code =
      numerology_table_choose_name_in_use(self->table, column, (size_t)size);
  if (code != NUMEROLOGY_OK) return refuse(code, NULL);
  Py_RETURN_NONE;
}

/* The order a sheet's birth dates were read in, where its column told it:
   (NUMEROLOGY_DAY_FIRST or NUMEROLOGY_MONTH_FIRST, the row that told it),
   or (0, 0). */
static PyObject* table_date_order(PyObject* object, PyObject* unused) {
  (void)unused;
  uint32_t order = 0;
  int64_t row = 0;
  int code =
      numerology_table_date_order(((table_object*)object)->table, &order, &row);
  if (code != NUMEROLOGY_OK) return refuse(code, NULL);
  return Py_BuildValue("(kL)", (unsigned long)order, (long long)row);
}

static PyObject* table_feed(PyObject* object, PyObject* args) {
  table_object* self = (table_object*)object;
  const char* bytes;
  Py_ssize_t size;
  int last;
  if (!PyArg_ParseTuple(args, "y#p:feed", &bytes, &size, &last) ||
      table_enter(self) < 0)
    return NULL;
  size_t taken = 0;
  int code;
  Py_BEGIN_ALLOW_THREADS;
  code = numerology_table_feed(self->table, bytes, (size_t)size, last, &taken);
  Py_END_ALLOW_THREADS;
  self->busy = 0;
  if (code != NUMEROLOGY_OK) return refuse(code, NULL);
  return PyLong_FromSize_t(taken);
}

/* One call of numerology_table_rows into what is left of the output:
   (its result, the bytes of rows held). */
static PyObject* table_rows(PyObject* object, PyObject* unused) {
  (void)unused;
  table_object* self = (table_object*)object;
  if (table_enter(self) < 0) return NULL;
  size_t written = 0;
  int64_t rows = 0;
  int code;
  Py_BEGIN_ALLOW_THREADS;
  code = numerology_table_rows(self->table, self->output + self->filled,
                               table_output - self->filled, &written, &rows);
  Py_END_ALLOW_THREADS;
  self->busy = 0;
  self->filled += written;
  switch (code) {
    case NUMEROLOGY_NEEDS_INPUT:
    case NUMEROLOGY_BUFFER_FULL:
    case NUMEROLOGY_LINE_FAULT:
    case NUMEROLOGY_END:
    case NUMEROLOGY_NOT_TEXT:
    case NUMEROLOGY_COLUMNS:
      return Py_BuildValue("(in)", code, (Py_ssize_t)self->filled);
    default:
      return refuse(code, NULL);
  }
}

static PyObject* table_take(PyObject* object, PyObject* unused) {
  (void)unused;
  table_object* self = (table_object*)object;
  PyObject* block =
      PyBytes_FromStringAndSize(self->output, (Py_ssize_t)self->filled);
  if (block != NULL) self->filled = 0;
  return block;
}

/* The fault that the table's last rows gave, as the package's Fault, its
   line counted `shift` lines less; *at set to the table's line. */
static PyObject* fault_of(const numerology_table* table, int sheet,
                          int64_t shift, int64_t* at) {
  int64_t line = 0, row = 0;
  char message[NUMEROLOGY_LONGEST_FAULT];
  char person_text[NUMEROLOGY_LONGEST_NAME + 1] = "";
  char* whole = NULL;
  const char* words = message;
  int code = numerology_table_fault(table, &line, message);
  *at = line;
  if (code == NUMEROLOGY_BUFFER_TOO_SMALL) { /* a sheet's that quotes */
    size_t size = 0;
    whole = PyMem_Malloc(NUMEROLOGY_LONGEST_SHEET_FAULT);
    if (whole == NULL) return PyErr_NoMemory();
    code = numerology_table_fault_text(table, whole,
                                       NUMEROLOGY_LONGEST_SHEET_FAULT, &size);
    words = whole;
  }
  int reason = 0;
  if (code == NUMEROLOGY_OK && sheet)
    code = numerology_table_fault_row(table, &row, person_text);
  if (code == NUMEROLOGY_OK) code = numerology_table_fault_code(table, &reason);
  PyObject* result = NULL;
  if (code != NUMEROLOGY_OK) {
    refuse(code, NULL);
  } else {
    PyObject* said = with_hint(reason, words);
    PyObject* who = decoded(person_text, (Py_ssize_t)strlen(person_text));
    if (said != NULL && who != NULL)
      result =
          PyObject_CallFunction(fault_class, "LOLOi", (long long)(line - shift),
                                said, (long long)row, who, reason);
    Py_XDECREF(said);
    Py_XDECREF(who);
  }
  PyMem_Free(whole);
  return result;
}

static PyObject* table_fault(PyObject* object, PyObject* args) {
  int sheet;
  if (!PyArg_ParseTuple(args, "p:fault", &sheet)) return NULL;
  int64_t line;
  return fault_of(((table_object*)object)->table, sheet, 0, &line);
}

static PyObject* table_columns(PyObject* object, PyObject* unused) {
  (void)unused;
  table_object* self = (table_object*)object;
  int64_t count = 0;
  int code = numerology_table_column_count(self->table, &count);
  if (code != NUMEROLOGY_OK) return refuse(code, NULL);
  PyObject* columns = PyList_New(0);
  size_t capacity = 256;
  char* title = PyMem_Malloc(capacity);
  if (columns == NULL || title == NULL) goto failed;
  for (int64_t number = 1; number <= count; ++number) {
    size_t size = 0;
    uint32_t role = 0;
    code = numerology_table_column(self->table, number, title, capacity, &size,
                                   &role);
    if (code == NUMEROLOGY_BUFFER_TOO_SMALL) { /* a long title */
      PyMem_Free(title);
      capacity = size + 1;
      title = PyMem_Malloc(capacity);
      if (title == NULL) goto failed;
      code = numerology_table_column(self->table, number, title, capacity,
                                     &size, &role);
    }
    if (code != NUMEROLOGY_OK) {
      refuse(code, NULL);
      goto failed;
    }
    PyObject* column =
        Py_BuildValue("(LNk)", (long long)number,
                      decoded(title, (Py_ssize_t)size), (unsigned long)role);
    if (column == NULL || PyList_Append(columns, column) < 0) {
      Py_XDECREF(column);
      goto failed;
    }
    Py_DECREF(column);
  }
  PyMem_Free(title);
  return columns;
failed:
  PyMem_Free(title);
  Py_XDECREF(columns);
  return NULL;
}

static PyMethodDef table_methods[] = {
    {"choose_columns", table_choose, METH_VARARGS, NULL},
    {"choose_name_in_use", table_choose_in_use, METH_VARARGS, NULL},
    {"date_order", table_date_order, METH_NOARGS, NULL},
    {"feed", table_feed, METH_VARARGS, NULL},
    {"rows", table_rows, METH_NOARGS, NULL},
    {"take", table_take, METH_NOARGS, NULL},
    {"fault", table_fault, METH_VARARGS, NULL},
    {"columns", table_columns, METH_NOARGS, NULL},
    {NULL, NULL, 0, NULL}};

static PyType_Slot table_slots[] = {
    {Py_tp_doc, "A table of the library, for numerology.Table."},
    {Py_tp_new, table_new},
    {Py_tp_dealloc, table_dealloc},
    {Py_tp_methods, table_methods},
    {0, NULL}};

static PyType_Spec table_spec = {"numerology._numerology._Table",
                                 sizeof(table_object), 0, Py_TPFLAGS_DEFAULT,
                                 table_slots};

/* Columns of names: one pass of the library's table, as JSON lines, each
   row's fields made Python values. */
typedef struct {
  PyObject* keys;    /* the row's fields, but line and name */
  PyObject* columns; /* a list per key, or NULL for rows */
  PyObject* rows;    /* a dict per row, or NULL for columns */
  PyObject* faults;  /* {index: Fault} */
  Py_ssize_t done;   /* rows made */
  Py_ssize_t sized;  /* the rows the columns were made for, or 0 */
  Py_ssize_t fields; /* of keys, and their lists in each (borrowed) */
  PyObject* each[64];
} gathered;

static const char* skip_string(const char* p, const char* end) {
  for (++p; p < end;) {
    const char* quote = memchr(p, '"', (size_t)(end - p));
    if (quote == NULL) return NULL;
    const char* before = quote;
    while (before > p && before[-1] == '\\') --before;
    if ((quote - before) % 2 == 0) return quote + 1; /* not escaped */
    p = quote + 1;
  }
  return NULL;
}

static int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* A JSON string of the library's rows: escapes as it writes them. */
static PyObject* json_string(const char* start, const char* stop) {
  const char* p = start + 1;
  const char* last = stop - 1;
  if (memchr(p, '\\', (size_t)(last - p)) == NULL)
    return short_text(p, (Py_ssize_t)(last - p));
  char* bytes = PyMem_Malloc((size_t)(last - p) * 3 + 1);
  if (bytes == NULL) return PyErr_NoMemory();
  Py_ssize_t size = 0;
  while (p < last) {
    if (*p != '\\') {
      bytes[size++] = *p++;
      continue;
    }
    char escaped = p[1];
    p += 2;
    const char* plain = strchr("\"\\/b\bf\fn\nr\rt\t", escaped);
    if (escaped != 'u' && plain != NULL) {
      bytes[size++] = escaped == '"' || escaped == '\\' || escaped == '/'
                          ? escaped
                          : plain[1];
      continue;
    }
    long code = 0;
    for (int i = 0; i < 4 && p < last; ++i, ++p)
      code = code * 16 + hex_digit(*p);
    if (code >= 0xD800 && code < 0xDC00 && p + 6 <= last && p[0] == '\\' &&
        p[1] == 'u') {
      long low = 0;
      for (int i = 2; i < 6; ++i) low = low * 16 + hex_digit(p[i]);
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      p += 6;
    }
    if (code < 0x80) {
      bytes[size++] = (char)code;
    } else if (code < 0x800) {
      bytes[size++] = (char)(0xC0 | (code >> 6));
      bytes[size++] = (char)(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes[size++] = (char)(0xE0 | (code >> 12));
      bytes[size++] = (char)(0x80 | ((code >> 6) & 0x3F));
      bytes[size++] = (char)(0x80 | (code & 0x3F));
    } else {
      bytes[size++] = (char)(0xF0 | (code >> 18));
      bytes[size++] = (char)(0x80 | ((code >> 12) & 0x3F));
      bytes[size++] = (char)(0x80 | ((code >> 6) & 0x3F));
      bytes[size++] = (char)(0x80 | (code & 0x3F));
    }
  }
  PyObject* result = decoded(bytes, size);
  PyMem_Free(bytes);
  return result;
}

/* The value at *at, made a Python value (NULL with *at NULL when it cannot
   be read); a string is skipped, and None given, when skip. */
static PyObject* json_value(const char** at, const char* end, int skip) {
  const char* p = *at;
  if (*p == '"') {
    const char* stop = skip_string(p, end);
    *at = stop;
    if (stop == NULL) return NULL;
    if (skip) Py_RETURN_NONE;
    return json_string(p, stop);
  }
  if (*p == 'n' && end - p >= 4 && memcmp(p, "null", 4) == 0) {
    *at = p + 4;
    Py_RETURN_NONE;
  }
  if (*p == '[') {
    PyObject* items = PyList_New(0);
    ++p;
    while (items != NULL && p < end && *p != ']') {
      PyObject* item = json_value(&p, end, 0);
      if (item == NULL || PyList_Append(items, item) < 0) {
        Py_XDECREF(item);
        Py_CLEAR(items);
        break;
      }
      Py_DECREF(item);
      if (p != NULL && p < end && *p == ',') ++p;
    }
    if (items == NULL || p == NULL || p >= end) {
      Py_XDECREF(items);
      *at = NULL;
      return NULL;
    }
    *at = p + 1;
    PyObject* tuple = PyList_AsTuple(items);
    Py_DECREF(items);
    return tuple;
  }
  int negative = *p == '-';
  if (negative) ++p;
  if (p >= end || *p < '0' || *p > '9') {
    *at = NULL;
    return NULL;
  }
  long long number = 0;
  while (p < end && *p >= '0' && *p <= '9') number = number * 10 + (*p++ - '0');
  *at = p;
  return PyLong_FromLongLong(negative ? -number : number);
}

/* Takes one row's line of JSON (without its line end); of the first, the
   keys alone. */
static int gather_row(gathered* into, const char* p, const char* end,
                      int first) {
  PyObject* row = NULL;
  if (!first && into->rows != NULL && (row = PyDict_New()) == NULL) return -1;
  Py_ssize_t field = 0;
  if (p >= end || *p++ != '{') goto unreadable;
  while (p < end && *p == '"') {
    const char* key_end = memchr(p + 1, '"', (size_t)(end - p - 1));
    if (key_end == NULL || key_end + 1 >= end || key_end[1] != ':')
      goto unreadable;
    const char* key = p + 1;
    Py_ssize_t key_size = key_end - key;
    p = key_end + 2;
    int skip = (key_size == 4 && memcmp(key, "line", 4) == 0) ||
               (key_size == 4 && memcmp(key, "name", 4) == 0);
    PyObject* value = json_value(&p, end, skip);
    if (value == NULL) {
      if (p == NULL) goto unreadable;
      goto failed;
    }
    if (!skip) {
      if (first) {
        Py_DECREF(value);
        PyObject* name = decoded(key, key_size);
        int kept = name != NULL ? PyList_Append(into->keys, name) : -1;
        Py_XDECREF(name);
        if (kept == 0 && into->fields == 64) goto unreadable;
        if (kept == 0 && into->columns != NULL) {
          PyObject* column = PyList_New(into->sized);
          kept = column != NULL ? PyList_Append(into->columns, column) : -1;
          into->each[into->fields] = column;
          Py_XDECREF(column);
        }
        if (kept < 0) goto failed;
        ++into->fields;
        ++field;
        if (p < end && *p == ',') ++p;
        continue;
      }
      if (field >= into->fields) {
        Py_DECREF(value);
        goto unreadable;
      }
      int stored;
      if (row != NULL) {
        stored = PyDict_SetItem(row, PyList_GetItem(into->keys, field), value);
        Py_DECREF(value);
      } else if (into->done < into->sized) {
        stored = PyList_SetItem(into->each[field], into->done, value);
      } else {
        stored = PyList_Append(into->each[field], value);
        Py_DECREF(value);
      }
      if (stored < 0) goto failed;
      ++field;
    } else {
      Py_DECREF(value);
    }
    if (p < end && *p == ',') ++p;
  }
  if (p >= end || *p != '}' || field != into->fields) goto unreadable;
  if (first) return 0;
  if (row != NULL) {
    int appended = PyList_Append(into->rows, row);
    Py_DECREF(row);
    if (appended < 0) return -1;
  }
  ++into->done;
  return 0;
unreadable:
  PyErr_SetString(PyExc_RuntimeError,
                  "the library's table gave a row that the package cannot "
                  "read: a fault of the package");
failed:
  Py_XDECREF(row);
  return -1;
}

/* A value of a list's CSV row: none, a whole number, or a word. */
static PyObject* csv_value(const char* p, const char* end) {
  if (p == end) Py_RETURN_NONE;
  long number = 0;
  const char* digit = p;
  while (digit < end && *digit >= '0' && *digit <= '9' && digit - p < 9)
    number = number * 10 + (*digit++ - '0');
  if (digit == end) return PyLong_FromLong(number);
  return short_text(p, end - p);
}

/* Takes one row of a list's CSV: the titles (the first line, its first
   field the name's), else its fields after the name, read from its end
   (a name may hold commas, within quotes; the numbers and the planet
   never do). */
static int gather_csv_row(gathered* into, const char* p, const char* end,
                          int titles) {
  if (titles) {
    const char* comma = memchr(p, ',', (size_t)(end - p));
    while (comma != NULL) {
      const char* start = comma + 1;
      comma = memchr(start, ',', (size_t)(end - start));
      const char* stop = comma != NULL ? comma : end;
      if (into->fields == 64) goto unreadable;
      PyObject* key = decoded(start, stop - start);
      PyObject* column = key != NULL ? PyList_New(into->sized) : NULL;
      int kept = column != NULL && PyList_Append(into->keys, key) == 0 &&
                         PyList_Append(into->columns, column) == 0
                     ? 0
                     : -1;
      into->each[into->fields++] = column;
      Py_XDECREF(key);
      Py_XDECREF(column);
      if (kept < 0) return -1;
    }
    return 0;
  }
  const char* stop = end;
  for (Py_ssize_t field = into->fields - 1; field >= 0; --field) {
    const char* comma = stop;
    while (comma > p && comma[-1] != ',') --comma;
    if (comma == p) goto unreadable;
    PyObject* value = csv_value(comma, stop);
    if (value == NULL) return -1;
    int stored;
    if (into->done < into->sized) {
      stored = PyList_SetItem(into->each[field], into->done, value);
    } else {
      stored = PyList_Append(into->each[field], value);
      Py_DECREF(value);
    }
    if (stored < 0) return -1;
    stop = comma - 1;
  }
  ++into->done;
  return 0;
unreadable:
  PyErr_SetString(PyExc_RuntimeError,
                  "the library's table gave a row that the package cannot "
                  "read: a fault of the package");
  return -1;
}

/* The rows in bytes. Of JSON, the keys of the first row, of the line put
   before the names so that no name is read as a sheet's titles, and not its
   values; of CSV (csv), the titles, and that line's row left out. */
static int gather_rows(gathered* into, const char* bytes, size_t size, int csv,
                       int* leading) {
  const char* end = bytes + size;
  while (bytes < end) {
    const char* line_end = memchr(bytes, '\n', (size_t)(end - bytes));
    if (line_end == NULL) line_end = end;
    int gathered_row =
        !csv            ? gather_row(into, bytes, line_end, *leading)
        : *leading == 1 ? 0 /* the row of the line before the names */
                        : gather_csv_row(into, bytes, line_end, *leading == 2);
    if (gathered_row < 0) return -1;
    if (*leading > 0) --*leading;
    bytes = line_end + 1;
  }
  return 0;
}

/* The next line of the list: the name and, for a profile, a tab and the
   birth date. 0 when done, -1 on error. */
typedef struct {
  char* bytes;
  size_t size, capacity;
} growing;

static int append(growing* to, const char* bytes, size_t size) {
  if (to->size + size > to->capacity) {
    size_t capacity = (to->size + size) * 2;
    char* bigger = PyMem_Realloc(to->bytes, capacity);
    if (bigger == NULL) {
      PyErr_NoMemory();
      return -1;
    }
    to->bytes = bigger;
    to->capacity = capacity;
  }
  memcpy(to->bytes + to->size, bytes, size);
  to->size += size;
  return 0;
}

static int holds_line_break(const char* bytes, Py_ssize_t size) {
  for (Py_ssize_t i = 0; i < size; ++i) {
    unsigned char c = (unsigned char)bytes[i];
    if (c <= '\r' && (c == '\n' || c == '\r' || c == '\t' || c == '\0'))
      return 1;
  }
  return 0;
}

static int next_line(PyObject* names, PyObject* births, Py_ssize_t index,
                     growing* input) {
  PyObject* name = PyIter_Next(names);
  PyObject* birth = births != NULL ? PyIter_Next(births) : NULL;
  int result = -1;
  if (name == NULL || (births != NULL && birth == NULL)) {
    if (!PyErr_Occurred()) {
      if (name == NULL && birth == NULL)
        result = 0;
      else
        PyErr_Format(PyExc_ValueError,
                     "names and births are not as long: %s ends first",
                     name == NULL ? "names" : "births");
    }
    goto done;
  }
  if (!PyUnicode_Check(name)) {
    PyObject* kind = type_name(name);
    if (kind != NULL)
      PyErr_Format(PyExc_TypeError, "names[%zd] must be str, not %U", index,
                   kind);
    Py_XDECREF(kind);
    goto done;
  }
  text given;
  if (text_of(name, "name", &given) < 0) goto done;
  if (holds_line_break(given.bytes, given.size)) {
    PyErr_Format(PyExc_ValueError,
                 "names[%zd] holds a tab, a line break or a NUL: %R", index,
                 name);
    Py_DECREF(given.held);
    goto done;
  }
  int appended = append(input, given.bytes, (size_t)given.size);
  Py_DECREF(given.held);
  if (appended < 0) goto done;
  if (births != NULL) {
    if (append(input, "\t", 1) < 0) goto done;
    int is_date = birth == Py_None ? 0 : PyObject_IsInstance(birth, date_class);
    if (is_date < 0) goto done;
    if (is_date) {
      numerology_date date;
      int has;
      if (date_of(birth, "births[i]", 0, 0, &date, &has) < 0) goto done;
      char iso[32];
      int size = snprintf(iso, sizeof iso, "%04d-%02d-%02d", (int)date.year,
                          (int)date.month, (int)date.day);
      if (append(input, iso, (size_t)size) < 0) goto done;
    } else if (birth != Py_None) {
      if (!PyUnicode_Check(birth) && !PyBytes_Check(birth)) {
        PyObject* kind = type_name(birth);
        if (kind != NULL)
          PyErr_Format(PyExc_TypeError,
                       "births[%zd] must be a datetime.date, str, bytes or "
                       "None, not %U",
                       index, kind);
        Py_XDECREF(kind);
        goto done;
      }
      text date;
      if (text_of(birth, "births", &date) < 0) goto done;
      if (holds_line_break(date.bytes, date.size)) {
        PyErr_Format(PyExc_ValueError,
                     "births[%zd] holds a tab, a line break or a NUL: %R",
                     index, birth);
        Py_DECREF(date.held);
        goto done;
      }
      appended = append(input, date.bytes, (size_t)date.size);
      Py_DECREF(date.held);
      if (appended < 0) goto done;
    }
  }
  result = append(input, "\n", 1) < 0 ? -1 : 1;
done:
  Py_XDECREF(name);
  Py_XDECREF(birth);
  return result;
}

/* Up to `most` names, joined and encoded at once, each line ended, after
   input; *got to how many (fewer at the end). -1 on error. */
static int next_names(PyObject* names, Py_ssize_t index, Py_ssize_t most,
                      growing* input, Py_ssize_t* got) {
  PyObject* chunk = PyList_New(0);
  PyObject* joined = NULL;
  PyObject* encoded = NULL;
  int result = -1;
  *got = 0;
  if (chunk == NULL) return -1;
  while (*got < most) {
    PyObject* name = PyIter_Next(names);
    if (name == NULL) {
      if (PyErr_Occurred()) goto done;
      break;
    }
    if (!PyUnicode_Check(name)) {
      PyObject* kind = type_name(name);
      if (kind != NULL)
        PyErr_Format(PyExc_TypeError, "names[%zd] must be str, not %U",
                     index + *got, kind);
      Py_XDECREF(kind);
      Py_DECREF(name);
      goto done;
    }
    int appended = PyList_Append(chunk, name);
    Py_DECREF(name);
    if (appended < 0) goto done;
    ++*got;
  }
  if (*got == 0) {
    result = 0;
    goto done;
  }
  PyObject* separator = PyUnicode_FromString("\n");
  if (separator == NULL) goto done;
  joined = PyUnicode_Join(separator, chunk);
  Py_DECREF(separator);
  if (joined == NULL) goto done;
  encoded = PyUnicode_AsUTF8String(joined);
  char* bytes;
  Py_ssize_t size;
  if (encoded == NULL || PyBytes_AsStringAndSize(encoded, &bytes, &size) < 0)
    goto done;
  /* The joins are the only line ends: else find the name that holds one. */
  Py_ssize_t ends = 0;
  for (const char *at = bytes, *stop = bytes + size;
       (at = memchr(at, '\n', (size_t)(stop - at))) != NULL; ++at)
    ++ends;
  int other = memchr(bytes, '\r', (size_t)size) != NULL ||
              memchr(bytes, '\t', (size_t)size) != NULL ||
              memchr(bytes, '\0', (size_t)size) != NULL;
  if (other || ends != *got - 1) {
    for (Py_ssize_t i = 0; i < *got; ++i) {
      PyObject* name = PyList_GetItem(chunk, i);
      text given;
      if (text_of(name, "name", &given) < 0) goto done;
      int broken = holds_line_break(given.bytes, given.size);
      Py_DECREF(given.held);
      if (broken) {
        PyErr_Format(PyExc_ValueError,
                     "names[%zd] holds a tab, a line break or a NUL: %R",
                     index + i, name);
        goto done;
      }
    }
  }
  if (append(input, bytes, (size_t)size) < 0 || append(input, "\n", 1) < 0)
    goto done;
  result = 1;
done:
  Py_XDECREF(encoded);
  Py_XDECREF(joined);
  Py_DECREF(chunk);
  return result;
}

static PyObject* table_of_names(PyObject* module, PyObject* args) {
  (void)module;
  PyObject *names, *births, *flags_given;
  int as_rows;
  uint32_t flags;
  if (!PyArg_ParseTuple(args, "OOOp:_table_of_names", &names, &births,
                        &flags_given, &as_rows) ||
      flags_of(flags_given, &flags) < 0)
    return NULL;
  if (PyUnicode_Check(names) || PyBytes_Check(names)) {
    PyErr_SetString(PyExc_TypeError,
                    "names must be an iterable of str, not one str or bytes");
    return NULL;
  }
  PyObject* name_items = PyObject_GetIter(names);
  if (name_items == NULL) return NULL;
  PyObject* birth_items = NULL;
  if (births != Py_None) {
    if (PyUnicode_Check(births) || PyBytes_Check(births)) {
      Py_DECREF(name_items);
      PyErr_SetString(PyExc_TypeError,
                      "births must be an iterable of dates, not one str or "
                      "bytes");
      return NULL;
    }
    birth_items = PyObject_GetIter(births);
    if (birth_items == NULL) {
      Py_DECREF(name_items);
      return NULL;
    }
    flags |= NUMEROLOGY_PROFILE;
  }
  /* Names alone are read from the table's CSV, the shortest; a profile's
     lists of numbers from its JSON. */
  int csv = birth_items == NULL && !as_rows;
  flags |= NUMEROLOGY_ENCODING_UTF8 | (csv ? 0 : NUMEROLOGY_JSON_LINES);
  gathered into = {PyList_New(0),
                   as_rows ? NULL : PyList_New(0),
                   as_rows ? PyList_New(0) : NULL,
                   PyDict_New(),
                   0,
                   0,
                   0,
                   {0}};
  /* A list's columns are made at its size, and cut if it shrank. */
  if (!as_rows && (into.sized = PyObject_Size(names)) < 0) {
    PyErr_Clear();
    into.sized = 0;
  }
  growing input = {NULL, 0, 0};
  numerology_table* table = PyMem_Malloc(numerology_table_size());
  enum { output_size = 1 << 18 };
  char* output = PyMem_Malloc(output_size);
  PyObject* result = NULL;
  if (into.keys == NULL || (into.columns == NULL && into.rows == NULL) ||
      into.faults == NULL)
    goto done;
  if (table == NULL || output == NULL) {
    PyErr_NoMemory();
    goto done;
  }
  int code = numerology_table_start(table, flags);
  if (code != NUMEROLOGY_OK) {
    refuse(code, NULL);
    goto done;
  }
  /* An empty first line: no name is the list's first, read as titles. */
  if (append(&input, "\n", 1) < 0) goto done;
  size_t at = 0;
  int ended = 0, leading = csv ? 2 : 1;
  Py_ssize_t count = 0;
  for (;;) {
    size_t written = 0;
    int64_t rows = 0;
    Py_BEGIN_ALLOW_THREADS;
    code = numerology_table_rows(table, output, output_size, &written, &rows);
    Py_END_ALLOW_THREADS;
    if (gather_rows(&into, output, written, csv, &leading) < 0) goto done;
    if (code == NUMEROLOGY_END) break;
    if (code == NUMEROLOGY_BUFFER_FULL) continue;
    if (code == NUMEROLOGY_LINE_FAULT) {
      int64_t line = 0;
      PyObject* fault = fault_of(table, 0, 1, &line);
      PyObject* key =
          fault != NULL ? PyLong_FromLongLong((long long)line - 2) : NULL;
      int stored = fault != NULL && key != NULL
                       ? PyDict_SetItem(into.faults, key, fault)
                       : -1;
      Py_XDECREF(fault);
      Py_XDECREF(key);
      if (stored < 0) goto done;
      continue;
    }
    if (code != NUMEROLOGY_NEEDS_INPUT) {
      refuse(code, NULL);
      goto done;
    }
    if (at == input.size && !ended) {
      input.size = at = 0;
      while (birth_items == NULL && input.size < NUMEROLOGY_TABLE_BLOCK) {
        /* Names alone: a few hundred at a time, as one text. */
        Py_ssize_t got = 0;
        if (next_names(name_items, count, 256, &input, &got) < 0) goto done;
        count += got;
        if (got < 256) {
          ended = 1;
          break;
        }
      }
      while (birth_items != NULL && input.size < NUMEROLOGY_TABLE_BLOCK) {
        int got = next_line(name_items, birth_items, count, &input);
        if (got < 0) goto done;
        if (got == 0) {
          ended = 1;
          break;
        }
        ++count;
      }
    }
    size_t piece = input.size - at;
    if (piece > NUMEROLOGY_TABLE_BLOCK) piece = NUMEROLOGY_TABLE_BLOCK;
    size_t taken = 0;
    int last = ended && at + piece == input.size;
    Py_BEGIN_ALLOW_THREADS;
    code = numerology_table_feed(table, input.bytes + at, piece, last, &taken);
    Py_END_ALLOW_THREADS;
    if (code != NUMEROLOGY_OK) {
      refuse(code, NULL);
      goto done;
    }
    at += taken;
  }
  if (into.done != count) {
    PyErr_Format(PyExc_RuntimeError,
                 "the library's table gave %zd rows for %zd names: a fault "
                 "of the package",
                 into.done, count);
    goto done;
  }
  /* Each row's fault, None where it has none. */
  PyObject* faults = PyList_New(count);
  if (faults == NULL) goto done;
  for (Py_ssize_t i = 0; i < count; ++i) {
    Py_INCREF(Py_None);
    PyList_SetItem(faults, i, Py_None);
  }
  Py_ssize_t position = 0;
  PyObject *key, *fault;
  while (PyDict_Next(into.faults, &position, &key, &fault)) {
    Py_ssize_t i = PyLong_AsSsize_t(key);
    if (i < 0 || i >= count) continue;
    Py_INCREF(fault);
    PyList_SetItem(faults, i, fault);
  }
  for (Py_ssize_t i = 0; as_rows && i < count; ++i) {
    if (PyDict_SetItemString(PyList_GetItem(into.rows, i), "fault",
                             PyList_GetItem(faults, i)) < 0) {
      Py_DECREF(faults);
      goto done;
    }
  }
  if (as_rows) {
    Py_DECREF(faults);
    result = into.rows;
    Py_INCREF(result);
  } else {
    result = PyDict_New();
    for (Py_ssize_t k = 0; k < into.fields && into.done < into.sized; ++k) {
      if (PyList_SetSlice(into.each[k], into.done, into.sized, NULL) < 0) {
        Py_DECREF(faults);
        goto done;
      }
    }
    for (Py_ssize_t k = 0; result != NULL && k < PyList_Size(into.keys); ++k) {
      if (PyDict_SetItem(result, PyList_GetItem(into.keys, k),
                         PyList_GetItem(into.columns, k)) < 0)
        Py_CLEAR(result);
    }
    if (result != NULL && PyDict_SetItemString(result, "fault", faults) < 0)
      Py_CLEAR(result);
    Py_DECREF(faults);
  }
done:
  Py_XDECREF(into.keys);
  Py_XDECREF(into.columns);
  Py_XDECREF(into.rows);
  Py_XDECREF(into.faults);
  Py_XDECREF(name_items);
  Py_XDECREF(birth_items);
  PyMem_Free(input.bytes);
  PyMem_Free(table);
  PyMem_Free(output);
  return result;
}

static PyObject* register_call(PyObject* module, PyObject* args) {
  (void)module;
  PyObject *error, *fault, *hint_words;
  if (!PyArg_ParseTuple(args, "OOO!:_register", &error, &fault, &PyDict_Type,
                        &hint_words))
    return NULL;
  Py_INCREF(error);
  Py_INCREF(fault);
  Py_INCREF(hint_words);
  Py_XDECREF(error_class);
  Py_XDECREF(fault_class);
  Py_XDECREF(hints);
  error_class = error;
  fault_class = fault;
  hints = hint_words;
  Py_RETURN_NONE;
}

static PyObject* library_version_call(PyObject* module, PyObject* unused) {
  (void)module;
  (void)unused;
  return PyUnicode_FromString(numerology_version());
}

static PyMethodDef functions[] = {
    {"numbers", (PyCFunction)(void (*)(void))numbers_call,
     METH_VARARGS | METH_KEYWORDS,
     "numbers(name, *, fold_accents=True)\n--\n\n"
     "The Chaldean and Pythagorean numbers of a name (str, given as UTF-8, "
     "or bytes), as numerology prints them. Raises Error when the library "
     "refuses the name, TypeError for a name that is neither str nor "
     "bytes."},
    {"library_version", library_version_call, METH_NOARGS,
     "library_version()\n--\n\n"
     "The version of the library inside the package, as "
     "\"MAJOR.MINOR.PATCH\"."},
    {"_profile", profile_call, METH_VARARGS, NULL},
    {"_text", text_call, METH_VARARGS, NULL},
    {"_forecast", forecast_call, METH_VARARGS, NULL},
    {"_comparison", comparison_call, METH_VARARGS, NULL},
    {"_chaldean", chaldean_call, METH_VARARGS, NULL},
    {"_grid_line", grid_line_call, METH_VARARGS, NULL},
    {"_read_date", read_date_call, METH_VARARGS, NULL},
    {"_table_of_names", table_of_names, METH_VARARGS, NULL},
    {"_register", register_call, METH_VARARGS, NULL},
    {NULL, NULL, 0, NULL}};

static struct PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "numerology._numerology",
    "The numerology library's C interface, for the numerology package.",
    -1,
    functions,
    NULL,
    NULL,
    NULL,
    NULL};

/* The header's numbers that the package uses, by their names without
   NUMEROLOGY_. */
#define CONSTANT(name) \
  { #name, NUMEROLOGY_##name }
static const struct {
  const char* name;
  long value;
} constants[] = {CONSTANT(OK),
                 CONSTANT(NAME_TOO_LONG),
                 CONSTANT(BAD_DATE),
                 CONSTANT(BUFFER_TOO_SMALL),
                 CONSTANT(MISUSE),
                 CONSTANT(NO_DATE),
                 CONSTANT(NEEDS_INPUT),
                 CONSTANT(BUFFER_FULL),
                 CONSTANT(LINE_FAULT),
                 CONSTANT(END),
                 CONSTANT(NOTHING_TO_COUNT),
                 CONSTANT(BAD_CALENDAR_DATE),
                 CONSTANT(NOT_TEXT),
                 CONSTANT(COLUMNS),
                 CONSTANT(DAMAGED_TEXT),
                 CONSTANT(TWO_WAY_DATE),
                 CONSTANT(BEFORE_BIRTH),
                 CONSTANT(OTHER_SCRIPT),
                 CONSTANT(COUNTED_IN_PART),
                 CONSTANT(SHEET_TITLES),
                 CONSTANT(BAD_RECORD),
                 CONSTANT(KEEP_ACCENTS),
                 CONSTANT(DAY_FIRST),
                 CONSTANT(MONTH_FIRST),
                 CONSTANT(JSON_LINES),
                 CONSTANT(PROFILE),
                 CONSTANT(BYTE_ORDER_MARK),
                 CONSTANT(SHEET),
                 CONSTANT(TAB_SHEET),
                 CONSTANT(CELLS),
                 CONSTANT(ENCODING_UTF8),
                 CONSTANT(ENCODING_UTF16LE),
                 CONSTANT(ENCODING_UTF16BE),
                 CONSTANT(ENCODING_WINDOWS_1252),
                 CONSTANT(ENCODING_CP437),
                 CONSTANT(ENCODING_CP850),
                 CONSTANT(GRID_WITH_NUMBERS),
                 CONSTANT(UNWRAPPED),
                 CONSTANT(Y_ALWAYS_VOWEL),
                 CONSTANT(Y_NEVER_VOWEL),
                 CONSTANT(W_AFTER_VOWEL),
                 CONSTANT(LIFE_PATH_DIGITS),
                 CONSTANT(EXPRESSION_BY_NAME),
                 CONSTANT(MASTERS_TO_44),
                 CONSTANT(NO_MASTERS),
                 CONSTANT(PERSONAL_YEAR_BIRTHDAY),
                 CONSTANT(KARMIC_DEBT_PARTS),
                 CONSTANT(CHALDEAN_MASTERS),
                 CONSTANT(VEDIC_PLANETS),
                 CONSTANT(COLUMN_NAME),
                 CONSTANT(COLUMN_BIRTH_DATE),
                 CONSTANT(COLUMN_NAME_RIVAL),
                 CONSTANT(COLUMN_DATE_RIVAL),
                 CONSTANT(LONGEST_ROW),
                 CONSTANT(LONGEST_SHEET_ROW),
                 CONSTANT(TABLE_BLOCK)};

PyMODINIT_FUNC PyInit__numerology(void) {
  PyObject* module = PyModule_Create(&module_definition);
  if (module == NULL) return NULL;
  PyObject* datetime = PyImport_ImportModule("datetime");
  if (datetime == NULL) goto failed;
  date_class = PyObject_GetAttrString(datetime, "date");
  Py_DECREF(datetime);
  if (date_class == NULL) goto failed;
  numbers_type = PyType_FromSpec(&numbers_spec);
  if (numbers_type == NULL) goto failed;
  Py_INCREF(numbers_type);
  if (PyModule_AddObject(module, "Numbers", numbers_type) < 0) goto failed;
  PyObject* table_type = PyType_FromSpec(&table_spec);
  if (table_type == NULL ||
      PyModule_AddObject(module, "_Table", table_type) < 0)
    goto failed;
  if (PyModule_AddStringConstant(module, "__version__", NUMEROLOGY_VERSION) < 0)
    goto failed;
  for (size_t i = 0; i < sizeof constants / sizeof constants[0]; ++i) {
    if (PyModule_AddIntConstant(module, constants[i].name, constants[i].value) <
        0)
      goto failed;
  }
  return module;
failed:
  Py_DECREF(module);
  return NULL;
}
