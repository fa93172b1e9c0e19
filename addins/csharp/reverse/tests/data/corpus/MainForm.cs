using System;
using System.ComponentModel;
using System.Windows.Forms;

namespace Tulvo.Desktop
{
    /// <summary>The main window.</summary>
    public partial class MainForm : Form
    {
        public MainForm()
        {
            InitializeComponent();
        }

        [Browsable(false)]
        [DesignerSerializationVisibility(DesignerSerializationVisibility.Hidden)]
        public string UserName
        {
            get { return nameTextBox.Text; }
            set { nameTextBox.Text = value; }
        }

        public event EventHandler<string> NameAccepted;

        private void OkButton_Click(object sender, EventArgs e)
        {
            if (string.IsNullOrWhiteSpace(UserName))
            {
                MessageBox.Show(this, "Please enter a name.", Text, MessageBoxButtons.OK, MessageBoxIcon.Warning);
                return;
            }
            NameAccepted?.Invoke(this, UserName);
            DialogResult = DialogResult.OK;
            Close();
        }

        protected override void OnLoad(EventArgs e)
        {
            base.OnLoad(e);
            nameTextBox.Focus();
        }
    }
}
