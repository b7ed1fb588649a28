/* A file system for tests whose folder reads are slow or never answer.
 *
 *   slow_fs MOUNTPOINT -f -s --files=N --control=DIR
 *
 * The root holds N empty files track000000.mp3 ... and an empty folder
 * "sub". Every reply about the root's entries first sleeps the number of
 * milliseconds written in DIR/delay_ms (read afresh each time, 0 when
 * absent). While DIR/hang exists, every call waits until it is removed: a
 * server that is gone, released by the test before it unmounts. With a
 * number N in DIR/fail_after, a read of the root gives the first N files and
 * then fails with EIO (a dying disk); with N in DIR/die_after the server
 * ends there instead, as a killed daemon does (the mount then answers
 * ENOTCONN). With --nested=N, /sub holds a folder "sub" and a file
 * deep.mp3, and so on N levels down (/sub/sub/.../sub); each of their reads
 * sleeps as the root's do: a deep tree that is slow folder by folder.
 */
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static struct {
    int files;
    int nested;
    const char* control;
} options = {100, 0, NULL}; /* fuse_opt_parse frees a string it replaces */

static const struct fuse_opt option_spec[] = {
    {"--files=%d", offsetof(typeof(options), files), 0},
    {"--control=%s", offsetof(typeof(options), control), 0},
    {"--nested=%d", offsetof(typeof(options), nested), 0},
    FUSE_OPT_END,
};

static int control_exists(const char* name)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", options.control, name);
    return access(path, F_OK) == 0;
}

/* The number in the control file `name`, or `otherwise` when there is none. */
static long control_number(const char* name, long otherwise)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", options.control, name);
    FILE* f = fopen(path, "r");
    long n = otherwise;
    if (f) {
        if (fscanf(f, "%ld", &n) != 1)
            n = otherwise;
        fclose(f);
    }
    return n;
}

static long delay_ms(void)
{
    return control_number("delay_ms", 0);
}

static void sleep_ms(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

static void wait_while_hung(void)
{
    while (control_exists("hang"))
        sleep_ms(10);
}

static int file_index(const char* path)
{
    int i;
    char rest;
    if (sscanf(path, "/track%6d.mp%c", &i, &rest) == 2 && rest == '3' && strlen(path) == 16 && i >= 0 &&
        i < options.files)
        return i;
    return -1;
}

/* k for a path of k "/sub" components (the nested folders), else 0; the
 * rest of the path after them in `rest`. */
static int sub_level(const char* path, const char** rest)
{
    int k = 0;
    while (strncmp(path, "/sub", 4) == 0 && (path[4] == 0 || path[4] == '/')) {
        ++k;
        path += 4;
    }
    *rest = path;
    return k;
}

static void* fs_init(struct fuse_conn_info* conn, struct fuse_config* cfg)
{
    (void)conn;
    cfg->entry_timeout = cfg->attr_timeout = cfg->negative_timeout = 0; /* every call reaches us */
    return NULL;
}

static int fs_getattr(const char* path, struct stat* st, struct fuse_file_info* fi)
{
    (void)fi;
    wait_while_hung();
    memset(st, 0, sizeof *st);
    if (strcmp(path, "/") == 0 || strcmp(path, "/sub") == 0) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    if (file_index(path) >= 0) {
        st->st_mode = S_IFREG | 0644;
        st->st_nlink = 1;
        return 0;
    }
    const char* rest;
    const int k = sub_level(path, &rest);
    if (k >= 1 && k <= options.nested + 1 && *rest == 0) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    if (k >= 1 && k <= options.nested && strcmp(rest, "/deep.mp3") == 0) {
        st->st_mode = S_IFREG | 0644;
        st->st_nlink = 1;
        return 0;
    }
    return -ENOENT;
}

static int fs_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset,
                      struct fuse_file_info* fi, enum fuse_readdir_flags flags)
{
    (void)fi;
    (void)flags;
    wait_while_hung();
    const char* rest;
    const int k = sub_level(path, &rest);
    if (k >= 1 && *rest == 0) {
        if (k > options.nested + 1)
            return -ENOENT;
        if (offset == 0) {
            struct stat dir = {.st_mode = S_IFDIR}, file = {.st_mode = S_IFREG};
            if (k <= options.nested)
                sleep_ms(delay_ms());
            fill(buf, ".", NULL, 1, 0);
            fill(buf, "..", NULL, 2, 0);
            if (k <= options.nested) {
                fill(buf, "sub", &dir, 3, 0);
                fill(buf, "deep.mp3", &file, 4, 0);
            }
        }
        return 0;
    }
    if (strcmp(path, "/") != 0)
        return -ENOENT;
    sleep_ms(delay_ms()); /* one batch of entries, one wait */
    /* Offsets: 1 ".", 2 "..", 3 "sub", 4 + i the files. */
    const long fail_after = control_number("fail_after", -1), die_after = control_number("die_after", -1);
    const off_t broken = fail_after >= 0 ? 3 + fail_after : die_after >= 0 ? 3 + die_after : -1;
    if (broken >= 0 && offset >= broken) {
        if (fail_after < 0)
            _exit(1);
        return -EIO;
    }
    struct stat dir = {.st_mode = S_IFDIR}, file = {.st_mode = S_IFREG};
    for (off_t next = offset + 1; next <= 3 + options.files; ++next) {
        if (broken >= 0 && next > broken)
            break; /* what came so far is delivered; the next call breaks */
        char name[32];
        const struct stat* st = &dir;
        if (next == 1)
            strcpy(name, ".");
        else if (next == 2)
            strcpy(name, "..");
        else if (next == 3)
            strcpy(name, "sub");
        else {
            snprintf(name, sizeof name, "track%06d.mp3", (int)(next - 4));
            st = &file;
        }
        if (fill(buf, name, st, next, 0))
            break; /* the buffer is full: the kernel asks again from here */
    }
    return 0;
}

static int fs_statfs(const char* path, struct statvfs* st)
{
    (void)path;
    wait_while_hung();
    memset(st, 0, sizeof *st);
    st->f_bsize = 4096;
    st->f_namemax = 255;
    return 0;
}

static int fs_open(const char* path, struct fuse_file_info* fi)
{
    (void)fi;
    wait_while_hung();
    return file_index(path) >= 0 ? 0 : -ENOENT;
}

static const struct fuse_operations operations = {
    .init = fs_init,
    .getattr = fs_getattr,
    .readdir = fs_readdir,
    .statfs = fs_statfs,
    .open = fs_open,
};

int main(int argc, char* argv[])
{
    struct fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &options, option_spec, NULL) == -1)
        return 1;
    if (!options.control)
        options.control = ".";
    const int ret = fuse_main(args.argc, args.argv, &operations, NULL);
    fuse_opt_free_args(&args);
    return ret;
}
